#pragma once
// One web request: a GET of text or bytes, or a POST of a URL-encoded form, over HTTP(S), or the read
// of a file:// address. Send() runs it on a worker thread; the main thread polls isDone() (a routine
// can co_yield the request) and then reads the result, the error text, the status code and the body.
//
// Images: a GET of a picture is a GET of bytes; decoding data() into a texture belongs to the renderer,
// which adds its loader on top of this class.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class WebRequest : public IAsyncWait, public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    using Fields = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::size_t kDefaultMaxBodyBytes = 16u * 1024u * 1024u;
    // The longest time-out and wait taken; a longer one is cut to this (one week), so that no clock
    // reading plus the wait can overflow.
    static constexpr double kMaxWaitSeconds = 7 * 24 * 3600.0;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // The fields are sent in their order as "application/x-www-form-urlencoded".
    static std::shared_ptr<WebRequest> PostForm(std::string url, const Fields& fields);

    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Settings, taken into account by Send(); later changes are ignored. 0 (the default), a negative or a
    // NaN time-out means none: the whole transfer may take as long as it takes; an infinite or longer
    // one is kMaxWaitSeconds.
    void SetTimeout(double seconds);
    double timeout() const { return m_timeout; }
    // A body longer than this fails with DataProcessingError.
    void SetMaxBodyBytes(std::size_t bytes) { m_maxBodyBytes = bytes; }
    std::size_t maxBodyBytes() const { return m_maxBodyBytes; }
    // False (and nothing set) for an empty name or a name or value with a line break, a colon in the name
    // or other control characters, which would let a caller forge further header lines.
    bool SetRequestHeader(const std::string& name, const std::string& value);

    // Starts the request (once; later calls do nothing) and returns it, so that a routine can write
    // `co_yield request->Send();`.
    std::shared_ptr<WebRequest> Send();
    // Ends a running request: it is done with ConnectionError and "Request aborted". Nothing once done.
    void Abort();

    bool isDone() const override;
    // Blocks the calling thread until the request is done or `seconds` (at most kMaxWaitSeconds; a
    // negative or NaN wait is none) have passed; true when done.
    bool Wait(double seconds) const;

    const std::string& url() const { return m_url; }
    const std::string& method() const { return m_method; }

    // The outcome, read once done (before that: InProgress, and empty values).
    Result result() const;
    // Empty on success; the network layer's text for a failed transfer ("Couldn't connect to server"),
    // "HTTP/1.1 404 Not Found" for an HTTP error status.
    std::string error() const;
    // The HTTP status code of the last response (0 when none arrived); 200 for a file read.
    long responseCode() const;
    // The body as UTF-8 text, a leading byte-order mark dropped and ill-formed bytes as U+FFFD.
    std::string text() const;
    const std::vector<std::uint8_t>& data() const;
    // A header of the final response by name, compared without regard to case.
    std::optional<std::string> GetResponseHeader(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& responseHeaders() const;

    // Requests whose worker thread has not finished yet, over the whole program.
    static int RunningCount();

    // The error text of a request sent once web requests were shut down.
    static constexpr const char* SHUT_DOWN_ERROR = "Web requests are shut down";
    // The first step of the process's shutdown: from now on a request is done (ConnectionError,
    // SHUT_DOWN_ERROR) as it is sent, and running requests end as aborted, so that whoever waits for one
    // (a service's worker thread) goes on at once. Nothing is joined yet.
    static void BeginShutdown();
    // The last step, once the services' worker threads have joined: BeginShutdown, then every request's
    // worker thread is joined, then the network library's global clean-up. Cannot be undone. Taken at
    // the program's exit when the application did not.
    static void Shutdown();

    struct State;

private:
    WebRequest(std::string method, std::string url);

    std::string m_method;
    std::string m_url;
    std::string m_body;
    std::vector<std::pair<std::string, std::string>> m_requestHeaders;
    double m_timeout = 0;
    std::size_t m_maxBodyBytes = kDefaultMaxBodyBytes;
    bool m_sent = false;
    std::shared_ptr<State> m_state;
};

}  // namespace engine

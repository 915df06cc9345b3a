#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <list>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/io/RegularFile.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

const char* const kAborted = "Request aborted";
// How long the worker sleeps in the network layer before it looks at the cancel flag again; bounds how
// long an abort, the destruction of a running request or the program's exit waits.
constexpr int kPollMilliseconds = 50;

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// `prefix` is written in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' ||
                           text[end - 1] == '\n'))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// application/x-www-form-urlencoded: unreserved characters stay, a space becomes '+', the rest %XX.
std::string FormEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A "%XX" with two hex digits stands for its byte; any other '%' is taken as written.
std::string PercentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The standard reason phrase, for a status line that came without one (HTTP/2).
const char* ReasonPhrase(long code) {
    switch (code) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 413: return "Payload Too Large";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "";
    }
}

bool IsTokenChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string TooLargeText(std::size_t limit) {
    return "Response body is larger than the limit of " + std::to_string(limit) + " bytes";
}

}  // namespace

struct WebRequest::State {
    // Set before the worker starts, read only by it.
    std::string method;
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> requestHeaders;
    double timeout = 0;
    std::size_t maxBodyBytes = 0;

    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};  // the worker has nothing left to do

    // The outcome. Written once, under the lock, by whoever finishes first (the worker or Abort); read
    // without the lock only after `done` was seen set, after which nothing writes it again.
    mutable std::mutex mutex;
    mutable std::condition_variable doneChanged;
    std::atomic<bool> done{false};
    Result result = Result::InProgress;
    std::string error;
    long responseCode = 0;
    std::vector<std::uint8_t> data;
    std::vector<std::pair<std::string, std::string>> responseHeaders;

    // Ends the request with this outcome unless it has already ended; false when it had.
    bool Finish(Result r, std::string err, long code, std::vector<std::uint8_t> bytes,
                std::vector<std::pair<std::string, std::string>> headers) {
        {
            std::lock_guard lock(mutex);
            if (done.load(std::memory_order_relaxed)) return false;
            result = r;
            error = std::move(err);
            responseCode = code;
            data = std::move(bytes);
            responseHeaders = std::move(headers);
            done.store(true, std::memory_order_release);
        }
        doneChanged.notify_all();
        return true;
    }
};

namespace {

using State = WebRequest::State;
using Result = WebRequest::Result;

// What one transfer collects on the worker thread.
struct Transfer {
    State* state = nullptr;
    std::vector<std::uint8_t> body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string reason;
    bool tooLarge = false;

    static size_t OnBody(char* bytes, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->state->cancel.load()) return 0;
        if (n > t->state->maxBodyBytes - std::min(t->state->maxBodyBytes, t->body.size())) {
            t->tooLarge = true;
            return 0;  // the network layer ends the transfer with a write error
        }
        t->body.insert(t->body.end(), bytes, bytes + n);
        return n;
    }

    static size_t OnHeader(char* bytes, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string_view line(bytes, n);
        if (line.starts_with("HTTP/")) {
            // A new response (after a redirect or an interim 1xx): only the last one counts.
            t->headers.clear();
            t->reason.clear();
            std::string status = Trim(line);
            size_t first = status.find(' ');
            size_t second = first == std::string::npos ? std::string::npos : status.find(' ', first + 1);
            if (second != std::string::npos) t->reason = Trim(std::string_view(status).substr(second + 1));
        } else if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            if (!t->headers.empty()) t->headers.back().second += " " + Trim(line);
        } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
            t->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return n;
    }
};

void ReadFile(State& s) {
    std::string rest = s.url.substr(std::string("file://").size());
    if (StartsWithNoCase(rest, "localhost/")) rest.erase(0, std::string("localhost").size());
    const std::filesystem::path path(PercentDecode(rest));
    const std::string cannotRead = curl_easy_strerror(CURLE_FILE_COULDNT_READ_FILE);

    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (RegularFile::ReadAll(path, bytes, error, s.maxBodyBytes)) {
        case RegularFile::Status::Read:
            s.Finish(Result::Success, "", 200, std::move(bytes), {});
            return;
        case RegularFile::Status::TooLarge:
            s.Finish(Result::DataProcessingError, TooLargeText(s.maxBodyBytes), 0, {}, {});
            return;
        default:
            s.Finish(Result::ConnectionError, cannotRead, 0, {}, {});
            return;
    }
}

void RunHttp(State& s) {
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_slist* headers = nullptr;
    Transfer t;
    t.state = &s;

    CURLcode code = CURLE_FAILED_INIT;
    if (easy && multi) {
        curl_easy_setopt(easy, CURLOPT_URL, s.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Only web addresses, also after a redirect: a reply must not send us to a file or another scheme.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
        if (s.timeout > 0)
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(s.timeout * 1000)));
        if (s.maxBodyBytes > 0)
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes));
        if (s.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, s.body.c_str());
        }
        for (auto& [name, value] : s.requestHeaders) {
            // "Name;" is how the network layer is told to send a header with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            if (curl_slist* grown = curl_slist_append(headers, line.c_str())) headers = grown;
        }
        if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

        curl_multi_add_handle(multi, easy);
        int running = 1;
        while (running && !s.cancel.load()) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            if (running) curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) code = msg->data.result;
        curl_multi_remove_handle(multi, easy);
    }

    long status = 0;
    if (easy) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    if (multi) curl_multi_cleanup(multi);
    if (easy) curl_easy_cleanup(easy);

    if (s.cancel.load()) {
        s.Finish(Result::ConnectionError, kAborted, status, {}, {});
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        s.Finish(Result::DataProcessingError, TooLargeText(s.maxBodyBytes), status, {}, std::move(t.headers));
    } else if (code != CURLE_OK) {
        s.Finish(Result::ConnectionError, curl_easy_strerror(code), status, {}, {});
    } else if (status >= 400) {
        std::string reason = t.reason.empty() ? ReasonPhrase(status) : t.reason;
        std::string text = "HTTP/1.1 " + std::to_string(status);
        if (!reason.empty()) text += " " + reason;
        s.Finish(Result::ProtocolError, text, status, std::move(t.body), std::move(t.headers));
    } else {
        s.Finish(Result::Success, "", status, std::move(t.body), std::move(t.headers));
    }
}

void Run(State& s) {
    if (s.cancel.load())
        s.Finish(Result::ConnectionError, kAborted, 0, {}, {});
    else if (StartsWithNoCase(s.url, "file://"))
        ReadFile(s);
    else
        RunHttp(s);
    s.finished.store(true);
}

// Set by the shutdown; a plain atomic, so that it still holds while the program's statics are destroyed.
std::atomic<bool> s_shutDown{false};

// The worker threads of every request. A thread is joined once its request finished (at the next start)
// or by the shutdown, which first tells every running request to stop.
class Workers {
public:
    // Never destroyed: a request sent while the program's statics are destroyed (a service joining its
    // workers at the exit) must still find it. The guard, destroyed at the exit before any static made
    // earlier, shuts down what the application did not: such late requests are refused, never touching
    // the network library, and no exit waits for a running request's time-out.
    static Workers& Instance() {
        static Workers* workers = new Workers;
        static ExitGuard guard;
        return *workers;
    }

    void Start(const std::shared_ptr<State>& state) {
        std::lock_guard lock(m_mutex);
        if (s_shutDown.load()) {
            state->Finish(Result::ConnectionError, WebRequest::SHUT_DOWN_ERROR, 0, {}, {});
            state->finished.store(true);
            return;
        }
        Reap();
        m_threads.push_back({state, std::thread([state] { Run(*state); })});
    }

    int RunningCount() {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(std::count_if(m_threads.begin(), m_threads.end(),
                                               [](const Worker& w) { return !w.state->finished.load(); }));
    }

    void BeginShutdown() {
        std::lock_guard lock(m_mutex);
        s_shutDown.store(true);
        for (auto& w : m_threads) {
            w.state->cancel.store(true);
            w.state->Finish(Result::ConnectionError, kAborted, 0, {}, {});
        }
    }

    void Shutdown() {
        BeginShutdown();
        std::list<Worker> threads;
        bool cleanUp = false;
        {
            std::lock_guard lock(m_mutex);
            threads.swap(m_threads);
            cleanUp = !std::exchange(m_cleanedUp, true);
        }
        for (auto& w : threads) w.thread.join();
        if (cleanUp) curl_global_cleanup();
    }

private:
    struct Worker {
        std::shared_ptr<State> state;
        std::thread thread;
    };
    struct ExitGuard {
        ~ExitGuard() { Instance().Shutdown(); }
    };

    Workers() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    void Reap() {
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            if (it->state->finished.load()) {
                it->thread.join();  // its last statement has run: this returns at once
                it = m_threads.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::mutex m_mutex;
    std::list<Worker> m_threads;
    bool m_cleanedUp = false;
};

const std::vector<std::uint8_t> kNoBytes;
const std::vector<std::pair<std::string, std::string>> kNoHeaders;

}  // namespace

WebRequest::WebRequest(std::string method, std::string url)
    : m_method(std::move(method)), m_url(std::move(url)), m_state(std::make_shared<State>()) {}

WebRequest::~WebRequest() {
    // The worker keeps its own share of the state; it only needs to hear that nobody waits any more.
    m_state->cancel.store(true);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const Fields& fields) {
    auto request = std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url)));
    for (auto& [name, value] : fields) {
        if (!request->m_body.empty()) request->m_body += '&';
        request->m_body += FormEncode(name) + "=" + FormEncode(value);
    }
    request->m_requestHeaders.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    return request;
}

void WebRequest::SetTimeout(double seconds) {
    m_timeout = seconds > 0 ? std::min(seconds, kMaxWaitSeconds) : 0;
}

bool WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (m_sent || name.empty()) return false;
    for (unsigned char c : name)
        if (!IsTokenChar(c)) return false;
    for (unsigned char c : value)
        if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
    for (auto& header : m_requestHeaders) {
        if (EqualNoCase(header.first, name)) {
            header.second = value;
            return true;
        }
    }
    m_requestHeaders.emplace_back(name, value);
    return true;
}

std::shared_ptr<WebRequest> WebRequest::Send() {
    if (!m_sent) {
        m_sent = true;
        m_state->method = m_method;
        m_state->url = m_url;
        m_state->body = m_body;
        m_state->requestHeaders = m_requestHeaders;
        m_state->timeout = m_timeout;
        m_state->maxBodyBytes = m_maxBodyBytes;
        Workers::Instance().Start(m_state);
    }
    return shared_from_this();
}

void WebRequest::Abort() {
    m_state->cancel.store(true);
    m_state->Finish(Result::ConnectionError, kAborted, 0, {}, {});
}

bool WebRequest::isDone() const { return m_state->done.load(std::memory_order_acquire); }

bool WebRequest::Wait(double seconds) const {
    std::unique_lock lock(m_state->mutex);
    const auto span = std::chrono::duration<double>(seconds > 0 ? std::min(seconds, kMaxWaitSeconds) : 0.0);
    return m_state->doneChanged.wait_for(lock, span, [&] { return m_state->done.load(); });
}

WebRequest::Result WebRequest::result() const { return isDone() ? m_state->result : Result::InProgress; }

std::string WebRequest::error() const { return isDone() ? m_state->error : std::string(); }

long WebRequest::responseCode() const { return isDone() ? m_state->responseCode : 0; }

std::string WebRequest::text() const {
    return Utf8::DecodeText(data());
}

const std::vector<std::uint8_t>& WebRequest::data() const { return isDone() ? m_state->data : kNoBytes; }

std::optional<std::string> WebRequest::GetResponseHeader(const std::string& name) const {
    for (auto& [key, value] : responseHeaders())
        if (EqualNoCase(key, name)) return value;
    return std::nullopt;
}

const std::vector<std::pair<std::string, std::string>>& WebRequest::responseHeaders() const {
    return isDone() ? m_state->responseHeaders : kNoHeaders;
}

int WebRequest::RunningCount() { return Workers::Instance().RunningCount(); }

void WebRequest::BeginShutdown() {
    Workers::Instance().BeginShutdown();
}

void WebRequest::Shutdown() {
    Workers::Instance().Shutdown();
}

}  // namespace engine

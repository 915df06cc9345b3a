/*
 * Runs web requests against a server on the loopback interface and against local files. A request
 * is created, set up, sent and then waited for; a worker carries it out in the background, and the
 * test reads result, error, code and body once it is done. Waits are bounded, so a hang becomes a
 * failure. The count of running workers and the shutdown belong to the whole process, which is why
 * the shutdown is tried in a child process. The last test drives the engine's frames to show that
 * a routine resumes when its request ends.
 */
#include "engine/net/WebRequest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "engine/Component.h"
#include "engine/Entity.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using Result = WebRequest::Result;

namespace {

constexpr double kBound = 2.0;  // seconds any single request in these tests may take

// The UTF-8 byte order mark, put in front of bodies and files to see where it is kept and where it
// is dropped.
const std::string kBom = "\xEF\xBB\xBF";

// Sends and waits, bounded; the request is done afterwards or the test has failed.
std::shared_ptr<WebRequest> Finish(std::shared_ptr<WebRequest> request) {
    request->Send();
    // This reports and goes on, since the fatal checks of the test library cannot be used in a
    // function that returns a value. The request is handed back so that creating and finishing can
    // be one expression.
    EXPECT_TRUE(request->Wait(kBound)) << request->url();
    return request;
}

// A port on 127.0.0.1 that is bound but not listening: connecting is refused, and nobody else can take
// the port while the object lives.
class RefusingPort {
public:
    RefusingPort() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which asks the system to pick a free one.
        // getsockname then reads back which port it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The order matters: each call needs the one before it to have worked, and || stops at the
        // first failure.
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "cannot bind a loopback port";
        m_port = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        // The socket stays open until here, because closing it earlier would free the port for
        // another program that might accept connections.
        if (m_socket >= 0) ::close(m_socket);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_socket = -1;
    int m_port = 0;
};

class WebRequestTest : public ::testing::Test {
protected:
    // Registers the routes that the tests share. The handlers are called by the server while a
    // test waits, and some pass back what they received so that the client side can check what was
    // really sent.
    WebRequestTest() {
        server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            // The token comes back under another name, which lets a test see the request header
            // that arrived.
            res.set_header("X-Echo", req.get_header_value("X-Token"));
            res.set_content(kBom + "hello 한글", "text/plain; charset=utf-8");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Three seconds is longer than kBound, so a request that is not cut short fails its
            // bounded wait.
            server.Hold(3.0);
            res.set_content("late", "text/plain");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // The body length is taken from the path, so one route serves sizes on both sides of a
        // limit.
        server.Get("/sized/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
        });
        // The same without a length up front: the cap must hold while the body streams in.
        server.Get("/streamed/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.matches[1]);
            // The provider runs after this handler has returned, so it holds its own copy of the
            // total and not a reference.
            res.set_chunked_content_provider("application/octet-stream",
                                             [total](size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= total) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 // Parts are 256 bytes and the last may be shorter. A
                                                 // total of 1024 takes four parts; 4096 would take
                                                 // sixteen and passes a 1024-byte cap with the fifth.
                                                 std::string part(std::min<size_t>(256, total - offset), 'y');
                                                 return sink.write(part.data(), part.size());
                                             });
        });
        server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            std::string seen = req.get_header_value("Content-Type") + "|";
            // The fields are already decoded here. The semicolon after each one lets a test check
            // that a value ended where it should.
            for (auto& [name, value] : req.params) seen += name + "=" + value + ";";
            res.set_content(seen, "text/plain");
        });
    }

    // Members are built before the fixture's constructor body runs, so the routes above have a
    // server to go to.
    testing_support::LoopbackServer server;
};

TEST_F(WebRequestTest, GetTextDropsTheByteOrderMarkAndKeepsTheBytes) {
    auto request = WebRequest::Get(server.url("/hello"));
    ASSERT_TRUE(request->SetRequestHeader("X-Token", "abc"));
    // A request that has not been sent yet also reads as in progress, so this state alone does not
    // prove that a worker is running.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), Result::InProgress);
    Finish(request);

    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hello 한글");
    // The raw bytes keep the mark that text() leaves out, so callers that need the exact body must
    // use data().
    const std::string raw(request->data().begin(), request->data().end());
    EXPECT_EQ(raw, kBom + "hello 한글");
    // Header names are matched without regard to case: the server wrote X-Echo.
    EXPECT_EQ(request->GetResponseHeader("x-echo"), "abc");
    EXPECT_EQ(request->GetResponseHeader("Content-Type"), "text/plain; charset=utf-8");
    // An absent header gives no value, which can be told apart from one that is present but empty.
    EXPECT_FALSE(request->GetResponseHeader("X-Missing").has_value());
}

TEST_F(WebRequestTest, HttpErrorsCarryTheStatusLineAndTheBody) {
    struct Case {
        const char* path;
        long code;
        const char* error;
        // An error status is still a complete reply: the status line becomes the error text, and
        // whatever body came with it stays readable.
        const char* body;
    } cases[] = {
        {"/nowhere", 404, "HTTP/1.1 404 Not Found", ""},
        {"/fail", 500, "HTTP/1.1 500 Internal Server Error", "oops"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = Finish(WebRequest::Get(server.url(c.path)));
        EXPECT_EQ(request->result(), Result::ProtocolError);
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->text(), c.body);
    }
}

TEST_F(WebRequestTest, RedirectsAreFollowedOnlyToWebAddresses) {
    auto moved = Finish(WebRequest::Get(server.url("/moved")));
    // The request reports the final reply, not the redirect that led to it.
    EXPECT_EQ(moved->result(), Result::Success);
    EXPECT_EQ(moved->text(), "hello 한글");

    // A reply must not be able to make the program read a local file.
    auto toFile = Finish(WebRequest::Get(server.url("/to-file")));
    EXPECT_EQ(toFile->result(), Result::ConnectionError);
    EXPECT_TRUE(toFile->data().empty());
}

TEST_F(WebRequestTest, NetworkFailuresAreConnectionErrorsWithTheNetworkText) {
    // It has to outlive the loop, or the port could be taken by a program that answers.
    RefusingPort refusing;
    struct Case {
        std::string url;
        const char* error;
    } cases[] = {
        {refusing.url(), "Couldn't connect to server"},
        {"gopher://127.0.0.1/", "Unsupported protocol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = Finish(WebRequest::Get(c.url));
        EXPECT_EQ(request->result(), Result::ConnectionError);
        // The wording is compared in full, so a network library that phrases these errors
        // differently would fail here.
        EXPECT_EQ(request->error(), c.error);
        // No reply arrived, so there is no status and the code stays 0.
        EXPECT_EQ(request->responseCode(), 0);
    }
}

TEST_F(WebRequestTest, TimeOutEndsAStalledRequest) {
    auto request = WebRequest::Get(server.url("/slow"));
    // The limit lies well below both the server's delay of 3 seconds and kBound, so it must be
    // this limit that ends the request.
    request->SetTimeout(0.3);
    Finish(request);
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->error(), "Timeout was reached");
}

TEST_F(WebRequestTest, BodySizeCapHoldsWithAndWithoutALength) {
    struct Case {
        std::string path;
        Result result;
    } cases[] = {
        {"/sized/1024", Result::Success},
        {"/sized/1025", Result::DataProcessingError},
        {"/streamed/1024", Result::Success},
        {"/streamed/4096", Result::DataProcessingError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = WebRequest::Get(server.url(c.path));
        request->SetMaxBodyBytes(1024);
        Finish(request);
        EXPECT_EQ(request->result(), c.result) << request->error();
        if (c.result == Result::Success) {
            EXPECT_EQ(request->data().size(), 1024u);
        } else {
            // What was received before the limit was passed is dropped, so a caller never sees
            // part of a body.
            EXPECT_TRUE(request->data().empty());
            EXPECT_EQ(request->error(), "Response body is larger than the limit of 1024 bytes");
        }
    }
}

TEST_F(WebRequestTest, PostFormFieldsArriveAsWritten) {
    // The values hold the characters that form encoding gives a meaning: unescaped, & would start
    // a new field, + would turn into a space and % would begin an escape. The last field tests
    // text outside ASCII in both name and value.
    auto request = Finish(WebRequest::PostForm(server.url("/form"), {{"name", "Kim Min-su"},
                                                                       {"note", "a&b=c+d%"},
                                                                       {"이름", "홍길동"}}));
    ASSERT_EQ(request->result(), Result::Success) << request->error();
    const std::string seen = request->text();
    // The bar directly after the type shows that no charset or other parameter was added to it.
    EXPECT_TRUE(seen.starts_with("application/x-www-form-urlencoded|")) << seen;
    EXPECT_NE(seen.find("name=Kim Min-su;"), std::string::npos) << seen;
    EXPECT_NE(seen.find("note=a&b=c+d%;"), std::string::npos) << seen;
    EXPECT_NE(seen.find("이름=홍길동;"), std::string::npos) << seen;
}

TEST_F(WebRequestTest, RequestHeadersThatWouldForgeLinesAreRefused) {
    auto request = WebRequest::Get(server.url("/hello"));
    // A line break in a value would start a second header on the wire.
    EXPECT_FALSE(request->SetRequestHeader("X-Token", "a\r\nX-Forged: 1"));
    // The length is passed in because the text would otherwise end at the zero byte and look
    // harmless.
    EXPECT_FALSE(request->SetRequestHeader("X-Token", std::string("a\0b", 3)));
    EXPECT_FALSE(request->SetRequestHeader("Bad Name", "v"));
    EXPECT_FALSE(request->SetRequestHeader("X-Token:", "v"));
    EXPECT_FALSE(request->SetRequestHeader("", "v"));
    EXPECT_TRUE(request->SetRequestHeader("X-Token", "first"));
    EXPECT_TRUE(request->SetRequestHeader("x-token", "second"));  // the same header, replaced
    Finish(request);
    // One value arrives, the later one, so the second call replaced the first and did not add a
    // line. The refused calls left nothing behind either.
    EXPECT_EQ(request->GetResponseHeader("X-Echo"), "second");
    // Headers can be set only before sending; afterwards the call reports failure.
    EXPECT_FALSE(request->SetRequestHeader("X-Late", "v"));
}

TEST_F(WebRequestTest, AbortEndsAtOnceAndADroppedRequestStopsItsWorker) {
    auto aborted = WebRequest::Get(server.url("/slow"));
    aborted->Send();
    aborted->Abort();
    // There is no wait before this check, so Abort itself must finish the request and may not
    // leave that to the worker.
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->result(), Result::ConnectionError);
    EXPECT_EQ(aborted->error(), "Request aborted");

    // The temporary pointer is gone at the end of this statement, so the worker has to notice that
    // nobody holds the request any more.
    WebRequest::Get(server.url("/slow"))->Send();  // dropped at once, still running

    // Both workers notice well before the server would answer (3 s).
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kBound);
    while (WebRequest::RunningCount() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The count covers the whole process, so a worker left over from another test would show up
    // here too.
    EXPECT_EQ(WebRequest::RunningCount(), 0);
    EXPECT_EQ(aborted->error(), "Request aborted");  // the worker's own ending does not overwrite it
}

// Shows that file addresses go through the same request type and follow the same rules for text,
// errors and size limits as web addresses.
TEST(WebRequestFile, FileAddressesReadTheFile) {
    testing_support::TempFolder folder;
    folder.Write("한 글.txt", kBom + "안녕");
    folder.Write("big.bin", std::string(2048, 'z'));
    const std::string base = "file://" + folder.path().string() + "/";

    auto text = Finish(WebRequest::Get(base + "한 글.txt"));
    EXPECT_EQ(text->result(), Result::Success);
    // Files have no status of their own; a successful read reports 200, so callers can test for
    // success in one way.
    EXPECT_EQ(text->responseCode(), 200);
    EXPECT_EQ(text->text(), "안녕");

    // The same file name, percent-encoded: both spellings must open it.
    auto encoded = Finish(WebRequest::Get(base + "%ED%95%9C%20%EA%B8%80.txt"));
    EXPECT_EQ(encoded->text(), "안녕");

    auto missing = Finish(WebRequest::Get(base + "missing.txt"));
    EXPECT_EQ(missing->result(), Result::ConnectionError);
    EXPECT_EQ(missing->error(), "Couldn't read a file:// file");

    // A folder is not readable as a file and must fail, not return a listing.
    auto folderItself = Finish(WebRequest::Get(base));
    EXPECT_EQ(folderItself->result(), Result::ConnectionError);

    auto big = WebRequest::Get(base + "big.bin");
    // The file has 2048 bytes, twice the cap, so the limit applies to local reads as well.
    big->SetMaxBodyBytes(1024);
    Finish(big);
    EXPECT_EQ(big->result(), Result::DataProcessingError);
}

TEST(WebRequestFile, TimeOutsAndWaitsOfAnyLengthAreCutToTheLongestTaken) {
    testing_support::TempFolder folder;
    folder.Write("a.txt", "a");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double seconds;
        double timeout;
    };
    // A clock that counts 64-bit nanoseconds ends near 9.22e9 seconds, so 9.3e9 is just past it
    // and the larger values far past. Zero, negative and NaN all become 0, and the requests below
    // still finish with a timeout of 0, so 0 does not mean to fail at once.
    const Case cases[] = {{1e30, WebRequest::kMaxWaitSeconds},
                          {inf, WebRequest::kMaxWaitSeconds},
                          {1e10, WebRequest::kMaxWaitSeconds},
                          {9.3e9, WebRequest::kMaxWaitSeconds},
                          {5, 5},
                          {0, 0},
                          {-1e30, 0},
                          {nan, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        auto request = WebRequest::Get("file://" + folder.path().string() + "/a.txt");
        request->SetTimeout(c.seconds);
        EXPECT_EQ(request->timeout(), c.timeout);
        request->Send();
        // Done well before any of these waits ends; the wait itself must not overflow the clock.
        EXPECT_TRUE(request->Wait(c.seconds > 0 ? c.seconds : kBound));
        // The request is finished by now, so waiting again must succeed even for 0, a negative
        // number or NaN. The wait before it used kBound for those, to give the request time to
        // finish.
        EXPECT_TRUE(request->Wait(c.seconds));
        EXPECT_EQ(request->text(), "a");
    }
}

// The shutdown cannot be undone, so it runs in a child process of its own.
TEST(WebRequestDeathTest, AfterTheShutdownRequestsFailCleanly) {
    // This style starts the program anew for the child instead of forking a process whose other
    // threads would be missing.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Nothing is waited for after the shutdown: when it returns, the running request must be done
    // and its worker gone. The child can report only through its exit code, so the checks are
    // gathered in ok.
    EXPECT_EXIT(
        {
            bool ok = false;
            {
                testing_support::LoopbackServer server;
                server.Get("/slow", [&server](const httplib::Request&, httplib::Response& res) {
                    server.Hold(3.0);
                    res.set_content("late", "text/plain");
                });
                auto running = WebRequest::Get(server.url("/slow"));
                running->Send();
                WebRequest::Shutdown();
                ok = running->isDone() && running->error() == "Request aborted" && WebRequest::RunningCount() == 0;
                for (const std::string& url : {server.url("/slow"), std::string("file:///etc/hostname")}) {
                    // Both kinds of address must fail inside Send, with the result already set and
                    // no worker started, so code that runs late in an exit never waits for a
                    // reply. The shutdown is then called a second time, which must do no harm.
                    auto late = WebRequest::Get(url);
                    late->Send();
                    ok = ok && late->isDone() && late->result() == Result::ConnectionError &&
                         late->error() == WebRequest::SHUT_DOWN_ERROR && WebRequest::RunningCount() == 0;
                }
                WebRequest::Shutdown();
            }  // the server stops before the exit
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A routine that yields a request goes on once the request is done.
class Fetcher : public Component {
public:
    std::string received;
    bool resumed = false;

    // The address is taken by value because a coroutine copies its parameters into its frame; a
    // reference to the caller's temporary would dangle once the routine is suspended.
    Routine Fetch(std::string url) {
        // The shared pointer lives in the frame as well and so keeps the request alive while the
        // routine is suspended; a dropped request would be stopped.
        auto request = WebRequest::Get(std::move(url));
        co_yield request->Send();
        resumed = true;
        received = request->text();
    }
};

class WebRequestRoutineTest : public testing_support::EngineTest {};

TEST_F(WebRequestRoutineTest, RoutineWaitsForTheRequest) {
    testing_support::LoopbackServer server;
    server.Get("/data", [](const httplib::Request&, httplib::Response& res) { res.set_content("42", "text/plain"); });
    auto* fetcher = Entity::Create("fetcher")->AddComponent<Fetcher>();
    // If the routine cannot start, the loop below would merely run out its time, so the test stops
    // here.
    ASSERT_TRUE(fetcher->StartCoroutine(fetcher->Fetch(server.url("/data"))));

    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kBound);
    while (!fetcher->resumed && std::chrono::steady_clock::now() < until) {
        // Routines go on only when frames are run, so the test must keep running them. The short
        // sleep gives the worker and the server time between frames.
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(fetcher->resumed);
    EXPECT_EQ(fetcher->received, "42");
}

}  // namespace

#pragma once
// An HTTP server of the test's own on 127.0.0.1 with an ephemeral port. The test sets its routes, then
// the first url() (or Start()) starts it on a thread; the destructor releases held handlers and stops it.
// Every wait is bounded in time.
//
//   testing_support::LoopbackServer server;
//   server.Get("/time", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
//   auto request = engine::WebRequest::Get(server.url("/time"));
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackServer {
public:
    LoopbackServer() {
        // A handler that answers a client which already hung up must not end the test program.
        ::signal(SIGPIPE, SIG_IGN);
        // One request per connection: stopping never waits for an idle keep-alive connection.
        m_server.set_keep_alive_max_count(1);
        m_server.set_keep_alive_timeout(1);
        m_server.set_read_timeout(2, 0);
        m_server.set_write_timeout(2, 0);
    }
    ~LoopbackServer() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_release.notify_all();
        if (m_thread.joinable()) {
            m_server.stop();
            m_thread.join();
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Routes, set before the server starts. The pattern is a regular expression over the path.
    void Get(const std::string& pattern, httplib::Server::Handler handler) {
        if (RouteAllowed()) m_server.Get(pattern, std::move(handler));
    }
    void Post(const std::string& pattern, httplib::Server::Handler handler) {
        if (RouteAllowed()) m_server.Post(pattern, std::move(handler));
    }
    // The server itself, for anything else a test needs to set before the start.
    httplib::Server& server() { return m_server; }

    // Binds 127.0.0.1 on a free port and serves on a thread; true once it accepts connections.
    bool Start() {
        if (m_thread.joinable()) return m_port > 0;
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0) {
            ADD_FAILURE() << "the loopback server cannot bind 127.0.0.1";
            return false;
        }
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!m_server.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!m_server.is_running()) ADD_FAILURE() << "the loopback server did not start in time";
        return m_server.is_running();
    }

    int port() {
        Start();
        return m_port;
    }
    // "http://127.0.0.1:<port>" followed by `path`; starts the server when it has not started.
    std::string url(const std::string& path = "/") { return "http://127.0.0.1:" + std::to_string(port()) + path; }

    // For handlers that must keep a client waiting: blocks until the server is being stopped or
    // `maxSeconds` have passed. True when released by the stop.
    bool Hold(double maxSeconds) {
        std::unique_lock lock(m_mutex);
        return m_release.wait_for(lock, std::chrono::duration<double>(maxSeconds), [this] { return m_released; });
    }

private:
    bool RouteAllowed() {
        if (!m_thread.joinable()) return true;
        ADD_FAILURE() << "routes of the loopback server must be set before it starts";
        return false;
    }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_released = false;
};

}  // namespace testing_support

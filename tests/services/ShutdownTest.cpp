#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/WebRequest.h"
#include "services/LocalRemoteConfig.h"
#include "services/ProcessShutdown.h"
#include "services/ScriptedAnalytics.h"
#include "services/ServiceApp.h"

using namespace services;

namespace {

// Every case runs in a child process of its own: the process's exit and its shutdown cannot be undone.
class ShutdownDeathTest : public ::testing::Test {
protected:
    ShutdownDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// A loopback port that takes connections (the system completes them) and never answers: a server with
// no thread of its own that could outlive the process's clean-up.
std::string SilentAddress() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(s, 8) != 0 || ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        ADD_FAILURE() << "cannot listen on a loopback port";
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/config.json";
}

// The installed remote configuration fetching from a silent server, one fetch running and one queued
// behind it; no reference is kept but the installed one.
struct QueuedFetches {
    std::shared_ptr<std::atomic<int>> ended = std::make_shared<std::atomic<int>>(0);

    QueuedFetches() {
        auto config =
            std::make_shared<LocalRemoteConfig>(LocalRemoteConfig::Settings{SilentAddress(), 0, 30});
        for (int i = 0; i < 2; ++i)
            config->FetchAsync([ended = ended](const TaskOutcome& outcome) {
                if (outcome.status == TaskStatus::Faulted) ++*ended;
                std::fputs("[fetch ended]", stderr);
            });
        ServiceApp::SetDefaultInstance(
            std::make_shared<ServiceApp>(std::make_shared<ScriptedAnalytics>(), config));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (engine::WebRequest::RunningCount() == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};

// The order the application takes: the running fetch ends at once, the queued one fails without a
// request, and whatever is sent later fails cleanly.
TEST_F(ShutdownDeathTest, TheShutdownEndsQueuedWorkAndLaterRequestsFail) {
    EXPECT_EXIT(
        {
            QueuedFetches fetches;
            ProcessShutdown::Run();
            bool ok = *fetches.ended == 2 && engine::WebRequest::RunningCount() == 0;

            auto late = engine::WebRequest::Get(SilentAddress());
            late->Send();
            ok = ok && late->isDone() && late->result() == engine::WebRequest::Result::ConnectionError &&
                 late->error() == engine::WebRequest::SHUT_DOWN_ERROR;

            {
                LocalRemoteConfig config({SilentAddress(), 0, 30});
                std::promise<TaskOutcome> outcome;
                config.FetchAsync([&outcome](const TaskOutcome& o) { outcome.set_value(o); });
                const TaskOutcome fetched = outcome.get_future().get();
                ok = ok && fetched.status == TaskStatus::Faulted &&
                     fetched.message == engine::WebRequest::SHUT_DOWN_ERROR;
            }

            ProcessShutdown::Run();  // a second call changes nothing
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Without the explicit order (a test program, an early exit) the statics' destruction must neither
// crash nor wait for the running fetch's time-out: both fetches end as failures.
TEST_F(ShutdownDeathTest, TheProcessEndsCleanlyWithRemoteConfigurationWorkQueued) {
    EXPECT_EXIT(
        {
            QueuedFetches fetches;
            std::exit(0);
        },
        testing::ExitedWithCode(0), "\\[fetch ended\\]\\[fetch ended\\]");
}

}  // namespace

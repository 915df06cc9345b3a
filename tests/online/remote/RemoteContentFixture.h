/*
 * Answers every GET and POST from a table keyed by path, while the test runs engine frames on its
 * own thread. One mutex guards the answers, the request counts and the recorded posts, since the
 * server's handlers and the test both use them. A test scripts a path before the code under test
 * asks for it, waits with FramesUntil, then reads the counts or posts. The constructor also
 * installs process-wide services, settings and a decoder, which the destructor takes back for the
 * next test.
 */
#pragma once
// Tests of the operator's content: the service fixture, a signed-in scripted game service, the
// local-sources setting on, the drawing library's picture decoder, and a loopback server whose documents
// and pictures the test scripts and whose form posts it records in order.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/PictureDecoder.h"
#include "engine/text/Base64.h"
#include "online/remote/RemoteContentSettings.h"
#include "online/remote/RemotePicture.h"
#include "services/ICloudSave.h"
#include "services/IGameService.h"
#include "services/ScriptedGameService.h"
#include "tests/shell/ServiceFixture.h"
#include "tests/support/LoopbackServer.h"

namespace testing_support {

// A 1×1 PNG.
inline std::string PngBytes() {
    const auto bytes = engine::Base64::Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=");
    return std::string(bytes->begin(), bytes->end());
}

// What one path answers: a status and a body, optionally after a delay.
struct ScriptedAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    double delaySeconds = 0;
};

class RemoteContentTest : public ServiceTest {
protected:
    RemoteContentTest() {
        services::ICloudSave::SetDefaultInstance(game->cloud());
        services::IGameService::SetDefaultInstance(game);
        game->SignIn([](bool) {});
        // The sign-in is answered only when the answers are delivered, so both calls are needed
        // for a test to begin signed in.
        game->DeliverAnswers();
        Zendra::RemoteContentSettings settings;
        settings.allowLocalSources = true;
        // Scripted documents and pictures have to fit in 4096 bytes, unless the test is about the
        // limit itself.
        settings.maxDocumentBytes = 4096;
        settings.maxPictureBytes = 4096;
        // Equal to the default wait of FramesUntil, so a test that waits for a timeout should pass
        // a longer time there.
        settings.timeoutSeconds = 5;
        Zendra::RemoteContentSettings::Override(settings);
        Zendra::RemotePicture::SetDecoder([](const std::vector<std::uint8_t>& bytes, std::string* error) {
            return engine::DecodePicture(bytes, error);
        });
        // The pattern matches every path; the choice between paths is made in Answer, where an
        // unscripted one gets a 404.
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        });
        server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The lock ends with this block because Answer takes the same mutex, which is not
                // recursive; holding it across the call would deadlock. Recording first also means
                // a post is listed before its answer goes out.
                std::lock_guard lock(m_mutex);
                posts.push_back({request.path, request.body});
            }
            Answer(request, response);
        });
    }
    ~RemoteContentTest() override {
        Zendra::RemoteContentSettings::Reload();
        Zendra::RemotePicture::SetDecoder(nullptr);
        services::IGameService::SetDefaultInstance(nullptr);
        services::ICloudSave::SetDefaultInstance(nullptr);
    }

    // Replaces an earlier answer for the path. A request already being answered keeps the copy it
    // took.
    void Script(const std::string& path, ScriptedAnswer answer) {
        std::lock_guard lock(m_mutex);
        m_answers[path] = std::move(answer);
    }
    int Requests(const std::string& path) {
        std::lock_guard lock(m_mutex);
        // A path that was never asked for is inserted with a count of 0. Requests that got a 404
        // are counted too.
        return m_requests[path];
    }
    struct Post {
        std::string path;
        std::string body;
    };
    std::vector<Post> Posts() {
        // Returns a copy made under the lock, so the caller can walk it while the server adds
        // further posts.
        std::lock_guard lock(m_mutex);
        return posts;
    }

    // Runs frames (sleeping a little between them, for the worker threads) until `done` or `seconds` of
    // real time.
    bool FramesUntil(const std::function<bool()>& done, double seconds = 5) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the clock, so one that already holds runs no frame, and
        // one met by the last frame still counts after the deadline.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames for a while of real time, for what must not happen.
    void FramesFor(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::shared_ptr<services::ScriptedGameService> game = std::make_shared<services::ScriptedGameService>();
    LoopbackServer server;

private:
    void Answer(const httplib::Request& request, httplib::Response& response) {
        ScriptedAnswer answer;
        {
            std::lock_guard lock(m_mutex);
            ++m_requests[request.path];
            const auto found = m_answers.find(request.path);
            if (found == m_answers.end()) {
                response.status = 404;
                return;
            }
            // Copies the answer and lets the lock go before any delay. Otherwise a held answer
            // would block Script, Requests and the answers for other paths.
            answer = found->second;
        }
        if (answer.delaySeconds > 0) server.Hold(answer.delaySeconds);
        response.status = answer.status;
        response.set_content(answer.body, answer.contentType);
    }

    std::mutex m_mutex;
    std::map<std::string, ScriptedAnswer> m_answers;
    std::map<std::string, int> m_requests;
    std::vector<Post> posts;
};

}  // namespace testing_support

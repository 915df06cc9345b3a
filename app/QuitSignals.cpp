#include "app/QuitSignals.h"

#include <signal.h>

#include <atomic>

#include "engine/Application.h"

namespace {

std::atomic<bool> s_asked{false};

// Only what is safe in a signal handler: a lock-free flag, and the default action for the second.
void OnSignal(int signal) {
    if (s_asked.exchange(true)) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    engine::Application::Quit();
}

}  // namespace

void QuitSignals::Install() {
    static_assert(std::atomic<bool>::is_always_lock_free);
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted waits go on; the loops look at the request once per frame.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

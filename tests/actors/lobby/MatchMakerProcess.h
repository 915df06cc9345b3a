/*
 * The constructor spawns the program with its standard output on a pipe and reads from there the
 * port the service took, from which address() builds the base URL. A failure on the way is
 * recorded as a test failure and leaves the process id or the port at 0.
 */
#pragma once
// The match-making service started as a child process on 127.0.0.1 with a free port, ended (and waited
// for) when the fixture goes. Every wait is bounded in time.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

extern char** environ;

namespace testing_support {

class MatchMakerProcess {
public:
    MatchMakerProcess() {
        int out[2];
        if (pipe(out) != 0) {
            ADD_FAILURE() << "no pipe for the match-making service";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // Writable arrays, because argv takes non-const pointers. Port 0 lets the system choose a
        // free one, so it must be read back from the output.
        char program[] = GOSTOP_MATCHMAKER;
        char host[] = "--host", loopback[] = "127.0.0.1", portOption[] = "--port", anyPort[] = "0";
        char* argv[] = {program, host, loopback, portOption, anyPort, nullptr};
        // The result is an error number, and the id is unspecified on failure, so it is set to 0,
        // which the destructor takes as nothing to end.
        if (posix_spawn(&m_pid, program, &actions, nullptr, argv, environ) != 0) m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's write end closed, a service that dies early shows up as end of file in
        // ReadPort instead of using up the whole wait.
        close(out[1]);
        if (m_pid == 0) {
            ADD_FAILURE() << "cannot start " << GOSTOP_MATCHMAKER;
            close(out[0]);
            return;
        }
        ReadPort(out[0]);
        close(out[0]);
    }
    ~MatchMakerProcess() {
        if (m_pid == 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    MatchMakerProcess(const MatchMakerProcess&) = delete;
    MatchMakerProcess& operator=(const MatchMakerProcess&) = delete;

    int port() const { return m_port; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    // Reads "listening on 127.0.0.1:<port>" within five seconds.
    void ReadPort(int fd) {
        std::string line;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
            pollfd ready{fd, POLLIN, 0};
            // Waits in slices of 100 ms so that the deadline is looked at again even when nothing
            // arrives.
            if (poll(&ready, 1, 100) <= 0) continue;
            char buffer[128];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, static_cast<std::size_t>(n));
        }
        const auto colon = line.rfind(':');
        if (line.rfind("listening on 127.0.0.1:", 0) == 0 && colon != std::string::npos)
            m_port = std::atoi(line.c_str() + colon + 1);
        if (m_port <= 0) ADD_FAILURE() << "the match-making service did not say its port: '" << line << "'";
    }

    pid_t m_pid = 0;
    int m_port = 0;
};

}  // namespace testing_support

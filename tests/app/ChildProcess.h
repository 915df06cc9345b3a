#pragma once
// A program run as a child process with its own environment, its standard output read line by line
// through a pipe (bounded waits), and ended by a signal or awaited.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// How a child process is started beyond its arguments and environment.
struct ChildOptions {
    // Where its standard error goes.
    std::string errorFile = "/dev/null";
    // A cap on the size of every file it writes (a disk that is full), with SIGXFSZ ignored so that
    // a write past it fails; 0 for none.
    rlim_t maxFileBytes = 0;
};

class ChildProcess {
public:
    // Starts `program` with `arguments`; `environment` entries ("NAME=value") are added to this
    // process's environment.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, const ChildOptions& options = {}) {
        int fds[2];
        if (pipe(fds) != 0) return;
        // Made before the fork: the child only duplicates descriptors and runs the program.
        std::vector<std::string> args{program};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> env(environment);
        for (char** entry = environ; *entry; ++entry) env.emplace_back(*entry);
        std::vector<char*> envp;
        for (std::string& entry : env) envp.push_back(entry.data());
        envp.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            const int errors = open(options.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (errors >= 0) dup2(errors, STDERR_FILENO);
            if (options.maxFileBytes > 0) {
                signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{options.maxFileBytes, options.maxFileBytes};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            close(fds[0]);
            close(fds[1]);
            execve(program.c_str(), argv.data(), envp.data());
            _exit(127);
        }
        close(fds[1]);
        m_out = fds[0];
    }
    ~ChildProcess() {
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            Wait();
        }
        if (m_out >= 0) close(m_out);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0 && m_out >= 0; }

    // The next whole line of its output, without the line end; none at the end of the output or when
    // nothing came within `timeout`.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (auto end = m_buffer.find('\n'); end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            if (m_eof) return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd fd{m_out, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t got = read(m_out, chunk, sizeof chunk);
            if (got <= 0)
                m_eof = true;
            else
                m_buffer.append(chunk, static_cast<std::size_t>(got));
        }
    }

    void Kill(int signal = SIGKILL) {
        if (m_pid > 0 && !m_reaped) kill(m_pid, signal);
    }

    // Waits for the end; the exit status, or 128 + the signal that ended it.
    int Wait() {
        if (m_reaped) return m_status;
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0) {
        }
        m_reaped = true;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_status;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
    bool m_eof = false;
    bool m_reaped = false;
    int m_status = -1;
};

}  // namespace testing_support

#pragma once
// The engine's diagnostic channel. Silent unless a sink is attached: the program attaches its output
// (core/log/LogOutput), tests attach one to see what was logged. A sink takes the lines from a lowest
// level up; callers ask Wants first, so that a line nobody takes is never formatted.
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    // Attaches `sink` for the lines of `lowest` and above (or detaches with an empty one); returns the
    // previous sink.
    static Sink SetSink(Sink sink, LogLevel lowest = LogLevel::Info);
    static bool HasSink();
    // Whether a line of `level` reaches a sink. Safe from any thread, without a lock.
    static bool Wants(LogLevel level);
    static void Write(LogLevel level, const std::string& text);
};

}  // namespace engine

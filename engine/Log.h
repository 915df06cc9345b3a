#pragma once
// The engine's diagnostic channel. Silent unless a sink is attached (tests attach one to see what was
// logged).
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    // Attaches `sink` (or detaches with an empty one); returns the previous sink.
    static Sink SetSink(Sink sink);
    static bool HasSink();
    static void Write(LogLevel level, const std::string& text);
};

}  // namespace engine

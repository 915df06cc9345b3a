#include "engine/Log.h"

#include <atomic>
#include <mutex>

namespace engine {

namespace {
std::mutex s_sinkMutex;
Log::Sink s_sink;
// The lowest level the sink takes; above every level while there is none.
constexpr int NO_SINK = static_cast<int>(LogLevel::Exception) + 1;
std::atomic<int> s_lowest{NO_SINK};
}  // namespace

Log::Sink Log::SetSink(Sink sink, LogLevel lowest) {
    std::lock_guard lock(s_sinkMutex);
    s_lowest.store(sink ? static_cast<int>(lowest) : NO_SINK, std::memory_order_relaxed);
    std::swap(s_sink, sink);
    return sink;
}

bool Log::HasSink() {
    std::lock_guard lock(s_sinkMutex);
    return static_cast<bool>(s_sink);
}

bool Log::Wants(LogLevel level) {
    return static_cast<int>(level) >= s_lowest.load(std::memory_order_relaxed);
}

void Log::Write(LogLevel level, const std::string& text) {
    Sink sink;
    {
        std::lock_guard lock(s_sinkMutex);
        if (static_cast<int>(level) < s_lowest.load(std::memory_order_relaxed)) return;
        sink = s_sink;
    }
    if (sink) sink(level, text);
}

}  // namespace engine

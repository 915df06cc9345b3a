#include "engine/Log.h"

#include <mutex>

namespace engine {

namespace {
std::mutex s_sinkMutex;
Log::Sink s_sink;
}  // namespace

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(s_sinkMutex);
    std::swap(s_sink, sink);
    return sink;
}

bool Log::HasSink() {
    std::lock_guard lock(s_sinkMutex);
    return static_cast<bool>(s_sink);
}

void Log::Write(LogLevel level, const std::string& text) {
    Sink sink;
    {
        std::lock_guard lock(s_sinkMutex);
        sink = s_sink;
    }
    if (sink) sink(level, text);
}

}  // namespace engine

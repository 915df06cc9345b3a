#pragma once
// What every fuzz target shares: a quiet log (the readers log what they refuse, and a fuzzer feeds
// millions of refusals), the input as text, and a check that stops the run when a property fails.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/Log.h"

namespace fuzz {

inline void QuietLog() {
    static const bool quiet = (engine::Log::SetSink([](engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const std::uint8_t> Bytes(const std::uint8_t* data, std::size_t size) {
    return {data, size};
}

// A property that must hold for every input; a failure is a finding, reported like a crash.
inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz

#pragma once
// A parsed reply of a network time service: the UTC time it carries.
#include <cstdint>

#include "engine/time/DateTime.h"

namespace Zendra {

class ITime {
public:
    virtual ~ITime() = default;
    virtual engine::DateTime UtcNow() const = 0;

    // No reply of a working time service lies before this (2000-01-01 00:00 UTC); an earlier time is
    // what an empty or broken reply reads as.
    static constexpr std::int64_t EARLIEST_TICKS = 630'822'816'000'000'000;
};

}  // namespace Zendra

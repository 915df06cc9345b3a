#pragma once
// The reply of the world-clock time service: the current UTC time as a file time, the count of 100 ns
// intervals since 1601-01-01 00:00 UTC.
#include <cstdint>
#include <memory>
#include <string>

#include "core/time/ITime.h"
#include "engine/text/JsonRecord.h"
#include "engine/time/DateTime.h"

namespace Zendra {

class TimeWorldClockReply : public ITime {
public:
    // The service's link (a setting, see TimeServiceSettings).
    static std::string Uri();

    std::int64_t currentFileTime = 0;

    // The smallest date for a negative file time, the greatest for one past the greatest date.
    engine::DateTime UtcNow() const override;

    // The record of a reply text; null for an empty text, a text that is not the record's JSON, and a
    // reply without a usable time (no "currentFileTime", a time before 2000 or outside the dates).
    static std::shared_ptr<TimeWorldClockReply> Parse(const std::string& argText);
};

JSON_FIELDS(TimeWorldClockReply, currentFileTime)

}  // namespace Zendra

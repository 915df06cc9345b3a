#pragma once
// The reply of the web-script time service: the current UTC date and time in parts.
#include <cstdint>
#include <memory>
#include <string>

#include "core/time/ITime.h"
#include "engine/text/JsonRecord.h"
#include "engine/time/DateTime.h"

namespace Zendra {

class TimeWebScriptReply : public ITime {
public:
    // The service's link with its query (settings, see TimeServiceSettings); it carries an access key.
    static std::string Uri();

    std::int32_t day = 0;
    std::int32_t month = 0;
    std::int32_t year = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    std::int32_t millis = 0;

    // year-month-day hours:minutes:seconds.millis UTC; the smallest date when the parts make no date.
    engine::DateTime UtcNow() const override;

    // The record of a reply text; null for an empty text, a text that is not the record's JSON, and a
    // reply whose parts make no date or a date before 2000.
    static std::shared_ptr<TimeWebScriptReply> Parse(const std::string& argText);
};

JSON_FIELDS(TimeWebScriptReply, day, month, year, hours, minutes, seconds, millis)

}  // namespace Zendra

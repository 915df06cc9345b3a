#include "core/time/TimeWebScriptReply.h"

#include <optional>

#include "core/log/DebugEmpty.h"
#include "core/time/TimeServiceSettings.h"

namespace Zendra {

namespace {

std::optional<engine::DateTime> DateOf(const TimeWebScriptReply& reply) {
    return engine::DateTime::TryCreate(reply.year, reply.month, reply.day, reply.hours, reply.minutes, reply.seconds,
                                       reply.millis, engine::DateTimeKind::Utc);
}

}  // namespace

std::string TimeWebScriptReply::Uri() { return TimeServiceSettings::Current().WebScriptUri(); }

engine::DateTime TimeWebScriptReply::UtcNow() const {
    return DateOf(*this).value_or(engine::DateTime::SpecifyKind(engine::DateTime::MinValue(), engine::DateTimeKind::Utc));
}

std::shared_ptr<TimeWebScriptReply> TimeWebScriptReply::Parse(const std::string& argText) {
    Debug::LogFormat("TimeWebScriptReply.Parse('{0}')", argText);
    if (argText.empty()) return nullptr;
    auto reply = std::make_shared<TimeWebScriptReply>();
    if (!engine::JsonRecord::FromJsonOverwrite(argText, *reply)) return nullptr;
    // Absent parts read as 0, which makes no date: an error reply of the script is no network time.
    const auto date = DateOf(*reply);
    if (!date || date->Ticks() < EARLIEST_TICKS) {
        Debug::LogErrorFormat("TimeWebScriptReply.Parse - no usable time in the reply ({0}-{1}-{2})", reply->year,
                              reply->month, reply->day);
        return nullptr;
    }
    return reply;
}

}  // namespace Zendra

#include "core/time/TimeWorldClockReply.h"

#include "core/log/DebugEmpty.h"
#include "core/time/TimeServiceSettings.h"

namespace Zendra {

std::string TimeWorldClockReply::Uri() { return TimeServiceSettings::Current().WorldClockUri(); }

engine::DateTime TimeWorldClockReply::UtcNow() const {
    if (currentFileTime < 0) return engine::DateTime::SpecifyKind(engine::DateTime::MinValue(), engine::DateTimeKind::Utc);
    if (currentFileTime > engine::DateTime::MaxTicks - engine::DateTime::FileTimeEpochTicks)
        return engine::DateTime::SpecifyKind(engine::DateTime::MaxValue(), engine::DateTimeKind::Utc);
    return engine::DateTime(currentFileTime + engine::DateTime::FileTimeEpochTicks, engine::DateTimeKind::Utc);
}

std::shared_ptr<TimeWorldClockReply> TimeWorldClockReply::Parse(const std::string& argText) {
    Debug::LogFormat("TimeWorldClockReply.Parse('{0}')", argText);
    if (argText.empty()) return nullptr;
    auto reply = std::make_shared<TimeWorldClockReply>();
    if (!engine::JsonRecord::FromJsonOverwrite(argText, *reply)) return nullptr;
    // A missing time reads as 0, which is 1601: like every time before 2000 or past the greatest date,
    // it is no network time.
    const bool pastGreatest =
        reply->currentFileTime > engine::DateTime::MaxTicks - engine::DateTime::FileTimeEpochTicks;
    if (reply->UtcNow().Ticks() < EARLIEST_TICKS || pastGreatest) {
        Debug::LogErrorFormat("TimeWorldClockReply.Parse - no usable time in the reply (currentFileTime = {0})",
                              reply->currentFileTime);
        return nullptr;
    }
    return reply;
}

}  // namespace Zendra

#pragma once
// One notice of the server notice board, as remote configuration holds it: a JSON record whose id is
// the tick count of its start date. Title and body are plain texts or the JSON of a Korean-English
// text pair.
#include <cstdint>
#include <string>

#include "core/time/DateTimeExtensions.h"
#include "engine/text/JsonRecord.h"
#include "engine/time/DateTime.h"

namespace Zendra {

class ServerNoticeData {
public:
    virtual ~ServerNoticeData() = default;

    DateTimeExtensions::JsonData m_dateStart{engine::DateTime::MinValue()};
    std::string m_szTitle;
    std::string m_szBody;
    bool m_bRepeat = false;
    DateTimeExtensions::JsonData m_dateExpire{engine::DateTime::MaxValue()};

    std::int64_t ID() const { return m_dateStart.value; }
    engine::DateTime startTime() const { return m_dateStart; }
    engine::DateTime expireTime() const { return m_dateExpire; }
    // In the current language.
    std::string title() const;
    std::string body() const;
    bool isRepeat() const { return m_bRepeat; }

    bool IsExpired(const engine::DateTime& now) const { return now.Ticks() > expireTime().Ticks(); }
    bool IsReserved(const engine::DateTime& now) const { return startTime().Ticks() > now.Ticks(); }
    // Seen by the player: a repeating notice never is; any other is once its start is not after the
    // start of the latest confirmed notice.
    bool IsChecked(const engine::DateTime& checkTime) const {
        return !m_bRepeat && checkTime.Ticks() >= startTime().Ticks();
    }
    // 1 for none, else the order of the start dates (-1, 0, 1).
    virtual int CompareTo(const ServerNoticeData* other) const;
};

JSON_FIELDS(ServerNoticeData, m_dateStart, m_szTitle, m_szBody, m_bRepeat, m_dateExpire)

}  // namespace Zendra

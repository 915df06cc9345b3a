#pragma once
// One coupon as remote configuration holds it: a JSON record under "COUPON_ID_" + the code, with a
// validity window (both ends included), an optional target player and attachments.
#include <string>
#include <vector>

#include "core/time/DateTimeExtensions.h"
#include "engine/text/JsonRecord.h"
#include "engine/time/DateTime.h"

namespace Zendra {

class ServerCouponData {
public:
    struct AttachmentData {
        std::string m_szKey;
        std::string m_szValue;
    };

    std::string m_szID;
    std::string m_szName;
    // The game service's player id the coupon is meant for; empty for every player.
    std::string m_szTargetUserID;
    DateTimeExtensions::JsonData m_dateStart{engine::DateTime::MinValue()};
    DateTimeExtensions::JsonData m_dateEnd{engine::DateTime::MaxValue()};
    std::vector<AttachmentData> m_lstAttachments;

    engine::DateTime startTime() const { return m_dateStart; }
    engine::DateTime endTime() const { return m_dateEnd; }
    bool IsAvailable(const engine::DateTime& now) const {
        return now.Ticks() >= startTime().Ticks() && now.Ticks() <= endTime().Ticks();
    }
};

JSON_FIELDS(ServerCouponData::AttachmentData, m_szKey, m_szValue)
JSON_FIELDS(ServerCouponData, m_szID, m_szName, m_szTargetUserID, m_dateStart, m_dateEnd, m_lstAttachments)

}  // namespace Zendra

#pragma once
// One server mail as remote configuration holds it: a JSON record under "MAIL_ID_" + its id, with a
// send date, optional expiry hours and attachments. Title and body are plain texts or the JSON of a
// Korean-English text pair. The screens read a mail through IMailData.
#include <string>
#include <vector>

#include "core/time/DateTimeExtensions.h"
#include "engine/text/JsonRecord.h"
#include "engine/time/DateTime.h"

namespace Zendra {

enum class MAIL_TYPE { NORMAL = 0, HIDDEN = 1 };

class IAttachment {
public:
    virtual ~IAttachment() = default;
    virtual std::string key() const = 0;
    virtual std::string value() const = 0;
};

class IMailData {
public:
    virtual ~IMailData() = default;
    virtual int ID() const = 0;
    virtual MAIL_TYPE type() const = 0;
    virtual std::string title() const = 0;
    virtual std::string body() const = 0;
    virtual engine::DateTime sendTime() const = 0;
    virtual engine::DateTime expireTime() const = 0;
    virtual int expireHours() const = 0;
    virtual std::vector<const IAttachment*> attachments() const = 0;
};

class ServerMailData : public IMailData {
public:
    class AttachmentData : public IAttachment {
    public:
        std::string m_szKey;
        std::string m_szValue;

        std::string key() const override { return m_szKey; }
        std::string value() const override { return m_szValue; }
    };

    int m_iID = 0;
    MAIL_TYPE m_eType = MAIL_TYPE::NORMAL;
    std::string m_szTitle;
    std::string m_szBody;
    // The game service's player id the mail is meant for; empty for every player.
    std::string m_szTargetUserID;
    DateTimeExtensions::JsonData m_dateSendMail{engine::DateTime::MaxValue()};
    // 0 or less: never expires.
    int m_iExpireHours = 0;
    std::vector<AttachmentData> m_lstAttachments;

    int ID() const override { return m_iID; }
    MAIL_TYPE type() const override { return m_eType; }
    // In the current language.
    std::string title() const override;
    std::string body() const override;
    engine::DateTime sendTime() const override { return m_dateSendMail; }
    // The send time plus the expiry hours, or the largest date (never) when there are none or the sum
    // would pass it.
    engine::DateTime expireTime() const override;
    int expireHours() const override { return m_iExpireHours; }
    std::vector<const IAttachment*> attachments() const override;

    bool IsExpired(const engine::DateTime& now) const { return now.Ticks() > expireTime().Ticks(); }
    bool IsReserved(const engine::DateTime& now) const { return sendTime().Ticks() > now.Ticks(); }
};

JSON_FIELDS(ServerMailData::AttachmentData, m_szKey, m_szValue)
JSON_FIELDS(ServerMailData, m_iID, m_eType, m_szTitle, m_szBody, m_szTargetUserID, m_dateSendMail,
            m_iExpireHours, m_lstAttachments)

}  // namespace Zendra

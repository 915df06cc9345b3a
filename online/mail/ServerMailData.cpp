/*
 * Works out what a mail record only implies: localized texts, expiry date, attachment pointers.
 */
#include "online/mail/ServerMailData.h"

#include <optional>

#include "core/text/StringLocalizer.h"
#include "core/text/TextLanguage.h"

namespace Zendra {

std::string ServerMailData::title() const {
    return TextLanguage::GetText(static_cast<int>(StringLocalizer::currentLanguage()), m_szTitle);
}

std::string ServerMailData::body() const {
    return TextLanguage::GetText(static_cast<int>(StringLocalizer::currentLanguage()), m_szBody);
}

engine::DateTime ServerMailData::expireTime() const {
    // Sent at 10:00 with 48 hours, a mail is still current at exactly 10:00 two days later, as
    // IsExpired compares with >.
    if (m_iExpireHours <= 0) return engine::DateTime::MaxValue();
    const std::optional<engine::DateTime> expire = sendTime().TryAddHours(m_iExpireHours);
    return expire ? *expire : engine::DateTime::MaxValue();
}

// The pointers lead into m_lstAttachments, so they hold only while this mail lives and its list is
// unchanged.
std::vector<const IAttachment*> ServerMailData::attachments() const {
    std::vector<const IAttachment*> list;
    list.reserve(m_lstAttachments.size());
    for (const AttachmentData& attachment : m_lstAttachments) list.push_back(&attachment);
    return list;
}

}  // namespace Zendra

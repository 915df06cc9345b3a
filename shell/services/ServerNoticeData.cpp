/*
 * Looks up a notice's title and body in the current language at each call, and orders notices by
 * start date.
 */
#include "shell/services/ServerNoticeData.h"

#include "core/text/StringLocalizer.h"
#include "core/text/TextLanguage.h"

namespace Zendra {

std::string ServerNoticeData::title() const {
    return TextLanguage::GetText(static_cast<int>(StringLocalizer::currentLanguage()), m_szTitle);
}

std::string ServerNoticeData::body() const {
    return TextLanguage::GetText(static_cast<int>(StringLocalizer::currentLanguage()), m_szBody);
}

int ServerNoticeData::CompareTo(const ServerNoticeData* other) const {
    if (!other) return 1;
    const std::int64_t mine = startTime().Ticks();
    const std::int64_t theirs = other->startTime().Ticks();
    // Compared rather than subtracted, since a 64-bit tick difference may not fit an int; 5
    // against 9 gives 0 - 1 = -1.
    return (mine > theirs) - (mine < theirs);
}

}  // namespace Zendra

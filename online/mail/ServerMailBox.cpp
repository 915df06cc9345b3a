/*
 * Keeps the current mails in a map by id and the future ones in a queue. RefreshMailBox asks for a
 * fetch, OnConfigFetched rebuilds both from the id list, and UpdateReservedMails moves queued
 * mails over as their time comes. Results leave through onServerMailList, where a null list means
 * no change and an empty one means there are no mails.
 */
#include "online/mail/ServerMailBox.h"

#include <algorithm>

#include "core/log/DebugEmpty.h"
#include "core/text/ParseString.h"
#include "core/time/TimeManager.h"
#include "engine/Time.h"
#include "shell/services/ServerConfig.h"

namespace Zendra {

std::vector<ServerMailData> ServerMailBox::sortedMailData() {
    const engine::DateTime now = TimeManager::LocalNow();
    std::vector<ServerMailData> sorted;
    sorted.reserve(s_mailData.size());
    // Republished lists may be read long after the build: a mail that expired since is no longer current.
    for (const auto& [id, mail] : s_mailData)
        if (!mail.IsExpired(now)) sorted.push_back(mail);
    // The map yields ascending ids and the sort is stable, so send times 10, 12, 10 for the ids 3,
    // 5, 7 give the order 5, 3, 7.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ServerMailData& a, const ServerMailData& b) {
        return a.sendTime().Ticks() > b.sendTime().Ticks();
    });
    return sorted;
}

void ServerMailBox::RefreshMailBox() {
    // Stamped before the fetch is tried, so after a refusal the automatic refresh also waits a
    // full interval instead of trying again each frame.
    s_fLastRefreshTime = engine::Time::time();
    if (ServerConfig::FetchAsync(EventEx::On<bool>(&ServerMailBox::OnConfigFetched))) return;
    if (s_isInitialized)
        onServerMailList.Call(nullptr);
    else
        OnConfigFetched(true);
}

// The pointer leads into s_mailData and dangles once OnConfigFetched clears the map; copy the mail
// to keep it longer.
const ServerMailData* ServerMailBox::GetMailData(int id) {
    const auto found = s_mailData.find(id);
    return found == s_mailData.end() ? nullptr : &found->second;
}

std::optional<ServerMailData> ServerMailBox::FetchtMailData(int id) {
    return ServerConfig::GetValue<ServerMailData>(KEY_MAIL_ID_PREFIX + std::to_string(id));
}

void ServerMailBox::OnConfigFetched(bool success) {
    // A failed fetch leaves the map and the queue as they were.
    if (!success) {
        onServerMailList.Call(nullptr);
        return;
    }
    s_mailData.clear();
    s_queueReservedMail.clear();

    std::vector<std::string> ids;
    const std::string list = ServerConfig::GetString(KEY_MAIL_ID_LIST, "");
    std::size_t begin = 0;
    // "3,,7" gives 3 and 7: the empty piece has end == begin and is skipped, and the last piece
    // moves begin to size + 1, which ends the loop.
    while (begin <= list.size()) {
        std::size_t end = list.find(DELIMETER_MAIL_ID_LIST, begin);
        if (end == std::string::npos) end = list.size();
        if (end > begin) ids.push_back(list.substr(begin, end - begin));
        begin = end + 1;
    }
    if (ids.empty()) {
        const std::vector<ServerMailData> none;
        onServerMailList.Call(&none);
        return;
    }

    const engine::DateTime now = TimeManager::LocalNow();
    std::vector<ServerMailData> reserved;
    for (const std::string& text : ids) {
        int id = 0;
        if (!ParseString::TryParse(text, id) || id <= 0) continue;
        std::optional<ServerMailData> mail = FetchtMailData(id);
        if (!mail) {
            Debug::LogErrorFormat("ServerMailBox - the mail does not exist: {0}", id);
            continue;
        }
        // CloudMailBox records receipts by m_iID while the map is keyed by the listed id, so the
        // two must agree.
        if (mail->m_iID != id) {
            Debug::LogErrorFormat("ServerMailBox - wrong mail id: {0} holds the mail {1}", id, mail->m_iID);
            continue;
        }
        if (mail->IsExpired(now)) continue;
        if (mail->IsReserved(now))
            reserved.push_back(std::move(*mail));
        else
            s_mailData.insert_or_assign(id, std::move(*mail));
    }
    // Earliest first, because UpdateReservedMails looks only at the front and stops at the first
    // mail not yet due.
    std::stable_sort(reserved.begin(), reserved.end(), [](const ServerMailData& a, const ServerMailData& b) {
        return a.sendTime().Ticks() < b.sendTime().Ticks();
    });
    s_queueReservedMail.assign(reserved.begin(), reserved.end());

    s_isInitialized = true;
    const std::vector<ServerMailData> sorted = sortedMailData();
    onServerMailList.Call(&sorted);
}

bool ServerMailBox::UpdateReservedMails() {
    const engine::DateTime now = TimeManager::LocalNow();
    bool moved = false;
    while (!s_queueReservedMail.empty() && !s_queueReservedMail.front().IsReserved(now)) {
        ServerMailData mail = std::move(s_queueReservedMail.front());
        s_queueReservedMail.pop_front();
        const int id = mail.m_iID;
        s_mailData.insert_or_assign(id, std::move(mail));
        moved = true;
    }
    // Several mails due in the same frame are published once, together.
    if (moved) {
        const std::vector<ServerMailData> sorted = sortedMailData();
        onServerMailList.Call(&sorted);
    }
    return moved;
}

void ServerMailBox::UpdateAutoRefresh() {
    // With m_refreshMailOnStart off, automatic refreshes begin only after some other caller's
    // first RefreshMailBox, as the time stays at -1 until then.
    if (s_fLastRefreshTime < 0) return;
    if (engine::Time::time() < s_fLastRefreshTime + m_fAutoRefreshInterval) return;
    RefreshMailBox();
}

void ServerMailBox::Start() {
    ServerConfig::isInitialized.AddObserver(RemoteConfigObserver(), true);
}

void ServerMailBox::OnDestroy() {
    ServerConfig::isInitialized.DelObserver(RemoteConfigObserver());
}

void ServerMailBox::Update() {
    UpdateReservedMails();
    UpdateAutoRefresh();
}

void ServerMailBox::OnRemoteConfigInit(bool ready) {
    if (m_refreshMailOnStart && ready) RefreshMailBox();
}

void ServerMailBox::ResetState() {
    onServerMailList.DeleteAll();
    s_mailData.clear();
    s_queueReservedMail.clear();
    s_fLastRefreshTime = -1;
    s_isInitialized = false;
}

}  // namespace Zendra

#pragma once
// The current server mails, built from remote configuration: the comma-separated ids under
// "MAIL_ID_LIST" and one record per id under "MAIL_ID_" + id. Mails whose send time lies ahead wait in
// a queue until it comes; expired mails are left out. The list is published newest first.
//
// The lists are class-level and outlive the component; the scene places one box (or a CloudMailBox),
// whose start builds the list once remote configuration is ready and whose per-frame step releases due
// mails and refreshes every m_fAutoRefreshInterval seconds of game time after the last refresh.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Component.h"
#include "online/mail/ServerMailData.h"

namespace Zendra {

class ServerMailBox : public engine::Component {
public:
    static constexpr const char* KEY_MAIL_ID_PREFIX = "MAIL_ID_";
    static constexpr const char* KEY_MAIL_ID_LIST = "MAIL_ID_LIST";
    static constexpr char DELIMETER_MAIL_ID_LIST = ',';

    // The current mails newest first, or none: nothing changed.
    static inline EventEx::Type<const std::vector<ServerMailData>*> onServerMailList;

    // Scene data.
    bool m_refreshMailOnStart = true;
    float m_fAutoRefreshInterval = 600;

    // The current mails by id.
    static const std::map<int, ServerMailData>& mailData() { return s_mailData; }
    // The current mails not expired at the game clock's local time, latest send time first (equal send
    // times in ascending id order).
    static std::vector<ServerMailData> sortedMailData();
    // True once a list with at least one id was read.
    static bool isInitialized() { return s_isInitialized; }
    // The mails waiting for their send time, earliest first.
    static const std::deque<ServerMailData>& reservedMails() { return s_queueReservedMail; }

    // Fetches remote configuration and rebuilds the list; a fetch refused (one started less than 5 s
    // ago) republishes nothing once built, and builds from the active values before.
    static void RefreshMailBox();
    // The current mail with the id; none when there is none.
    static const ServerMailData* GetMailData(int id);
    // The record under the id's key; none when missing or unreadable.
    static std::optional<ServerMailData> FetchtMailData(int id);

    // Back to the state of a new process (tests).
    static void ResetState();

protected:
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void OnRemoteConfigInit(bool ready);
    static void OnConfigFetched(bool success);
    // Moves the mails whose send time came into the list; true when any moved.
    static bool UpdateReservedMails();
    void UpdateAutoRefresh();

private:
    EventEx::On<bool> RemoteConfigObserver() { return {this, &ServerMailBox::OnRemoteConfigInit}; }

    static inline std::map<int, ServerMailData> s_mailData;
    static inline std::deque<ServerMailData> s_queueReservedMail;
    // Game time of the last refresh; below 0 before the first.
    static inline float s_fLastRefreshTime = -1;
    static inline bool s_isInitialized = false;
};

}  // namespace Zendra

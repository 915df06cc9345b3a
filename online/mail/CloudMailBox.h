#pragma once
// The player's view of the server mails: mails already received (their ids in the cloud-backed list
// "CLOUD_RECEIVED_MAIL_LIST") are left out, mails meant for another player are left out, HIDDEN mails
// are received at once without being listed, and expired mails leave the list. Receiving a mail hands
// each of its attachments to s_recvAttachment, where every box's ProcessAttachment listens (empty
// here: a subclass grants what an attachment names).
//
// The player's list is built only once the player's data is loaded.
#include <memory>
#include <vector>

#include "core/cloud/CloudData.h"
#include "core/events/EventEx.h"
#include "online/mail/ServerMailBox.h"

namespace Zendra {

class CloudMailBox : public ServerMailBox {
public:
    static constexpr const char* KEY_RECEIVED_MAIL_LIST = "CLOUD_RECEIVED_MAIL_LIST";

    // Raised whenever the player's list may have changed.
    static inline EventEx::Type<const std::vector<ServerMailData>*> onUserMailList;
    // Raised after a mail was received through a request.
    static inline EventEx::Type<const ServerMailData*> onReceivedMail;
    // Each attachment of a received mail.
    static inline EventEx::Type<const IAttachment*> s_recvAttachment;

    // The received mail ids (created empty when nothing is stored).
    static CloudStore::CloudData<std::vector<int>>& mailSaves();
    static bool IsReceived(int id);
    // The mails not received yet, in the order published.
    static const std::vector<ServerMailData>& userMails() { return s_userMails; }

    // Receives one current mail; nothing for an id no current mail has.
    static void RequestRecvMail(int id);
    static void RequestRecvMail(const ServerMailData* mail);
    // Writes the local copy of the received ids; the cloud copy follows with the next backup.
    static void SaveMails();

    virtual void ProcessAttachment(const IAttachment* attachment) { (void)attachment; }

    // Back to the state of a new process, the received list made anew on the installed cloud (tests).
    static void ResetState();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnLoadComplete();
    void OnServerMailList(const std::vector<ServerMailData>* list);
    static bool ProcessRecvMail(const ServerMailData* mail);

private:
    EventEx::On<const IAttachment*> AttachmentHandler() { return {this, &CloudMailBox::ProcessAttachment}; }
    EventEx::On<> LoadHandler() { return {this, &CloudMailBox::OnLoadComplete}; }
    EventEx::On<const std::vector<ServerMailData>*> ListHandler() {
        return {this, &CloudMailBox::OnServerMailList};
    }

    static inline std::vector<ServerMailData> s_userMails;
    static inline std::unique_ptr<CloudStore::CloudData<std::vector<int>>> s_mailSaves;
};

}  // namespace Zendra

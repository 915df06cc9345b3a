/*
 * Narrows the published server mails to those this player may still receive. Lists arrive in
 * OnServerMailList, which refills s_userMails and publishes it; a request then hands out the
 * attachments, records the id and publishes the shortened list. Server lists are subscribed to
 * only in OnLoadComplete, because filtering needs the stored ids.
 */
#include "online/mail/CloudMailBox.h"

#include <algorithm>

#include "core/time/TimeManager.h"
#include "online/CloudManager.h"

namespace Zendra {

using CloudStore::CloudManager;

CloudStore::CloudData<std::vector<int>>& CloudMailBox::mailSaves() {
    if (!s_mailSaves)
        s_mailSaves = std::make_unique<CloudStore::CloudData<std::vector<int>>>(
            KEY_RECEIVED_MAIL_LIST, CloudStore::CloudMergeRule::Latest);
    // Checked on every call, not just at creation, so that callers can dereference value() without
    // a null test.
    if (!s_mailSaves->value()) s_mailSaves->setValue(std::make_shared<std::vector<int>>());
    return *s_mailSaves;
}

bool CloudMailBox::IsReceived(int id) {
    const std::vector<int>& ids = *mailSaves().value();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void CloudMailBox::RequestRecvMail(int id) {
    RequestRecvMail(GetMailData(id));
}

void CloudMailBox::RequestRecvMail(const ServerMailData* mail) {
    if (!mail) return;
    // A copy: the mail may live in the list that changes below.
    const ServerMailData received = *mail;
    if (!ProcessRecvMail(&received)) return;
    // The list is shortened and published before onReceivedMail, so its listeners already find the
    // mail gone.
    std::erase_if(s_userMails, [&](const ServerMailData& listed) { return listed.m_iID == received.m_iID; });
    onUserMailList.Call(&s_userMails);
    onReceivedMail.Call(&received);
}

bool CloudMailBox::ProcessRecvMail(const ServerMailData* mail) {
    if (!mail) return false;
    for (const IAttachment* attachment : mail->attachments()) s_recvAttachment.Call(attachment);
    mailSaves().value()->push_back(mail->m_iID);
    SaveMails();
    return true;
}

void CloudMailBox::SaveMails() {
    mailSaves().SaveLocal();
}

void CloudMailBox::Awake() {
    ServerMailBox::Awake();
    s_recvAttachment.Add(AttachmentHandler());
}

void CloudMailBox::Start() {
    ServerMailBox::Start();
    CloudManager::onLoadComplete.Add(LoadHandler());
    // The load may have finished before this box subscribed.
    if (CloudManager::isDataLoaded()) OnLoadComplete();
}

void CloudMailBox::OnDestroy() {
    ServerMailBox::OnDestroy();
    CloudManager::onLoadComplete.Delete(LoadHandler());
    onServerMailList.Delete(ListHandler());
    s_recvAttachment.Delete(AttachmentHandler());
}

void CloudMailBox::OnLoadComplete() {
    // Raised again by a restore: one subscription whatever the count.
    onServerMailList.Delete(ListHandler());
    onServerMailList.Add(ListHandler());
    // A list published before the subscription was missed, so the current one is handed to this
    // box directly.
    if (isInitialized()) {
        const std::vector<ServerMailData> sorted = sortedMailData();
        OnServerMailList(&sorted);
    }
}

void CloudMailBox::OnServerMailList(const std::vector<ServerMailData>* list) {
    // No list means nothing changed: s_userMails stays as it is and is published again.
    if (list) {
        s_userMails.clear();
        const bool signedIn = CloudManager::isSignedIn();
        const std::string player = signedIn ? CloudManager::playerId() : std::string();
        for (const ServerMailData& mail : *list) {
            if (IsReceived(mail.m_iID)) continue;
            // A mail for player "A" passes only while "A" is signed in. Standing before the HIDDEN
            // case, this test also keeps a hidden mail for someone else from being received.
            if (!mail.m_szTargetUserID.empty() && (!signedIn || mail.m_szTargetUserID != player)) continue;
            // The recorded id makes IsReceived skip this mail in the next list; onReceivedMail is
            // not raised here.
            if (mail.m_eType == MAIL_TYPE::HIDDEN)
                ProcessRecvMail(&mail);
            else
                s_userMails.push_back(mail);
        }
    }
    onUserMailList.Call(&s_userMails);
}

void CloudMailBox::Update() {
    ServerMailBox::Update();
    const engine::DateTime now = TimeManager::LocalNow();
    const std::size_t before = s_userMails.size();
    // Mails expire between server lists too, hence the test each frame.
    std::erase_if(s_userMails, [&](const ServerMailData& mail) { return mail.IsExpired(now); });
    if (s_userMails.size() != before) onUserMailList.Call(&s_userMails);
}

void CloudMailBox::ResetState() {
    ServerMailBox::ResetState();
    onUserMailList.DeleteAll();
    onReceivedMail.DeleteAll();
    s_recvAttachment.DeleteAll();
    s_userMails.clear();
    s_mailSaves.reset();
}

}  // namespace Zendra

#pragma once
// The mail popup: a global popup listing the player's mails as rows of type T (a UIMailBoxItem or a
// subclass) made from a row template under the item root. Every published player's list rebuilds all
// rows; every opening asks for a refresh. A concrete popup is a subclass that fixes T.
#include <string>
#include <vector>

#include "core/components/ChildMaker.h"
#include "core/events/EventEx.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "online/mail/CloudMailBox.h"
#include "online/mail/ServerMailBox.h"
#include "online/mail/ServerMailData.h"
#include "screens/framework/popups/UIPopupGlobal.h"

namespace Zendra {

template <class T>
class UIMailBox : public UIPopupGlobal<UIMailBox<T>> {
    using Base = UIPopupGlobal<UIMailBox<T>>;

public:
    // Scene data: the rows' parent and the engine template of one row.
    engine::Ref<engine::Entity> m_objItemRoot;
    std::string m_templateItem;
    // Made on the item root with the template when the scene set none.
    engine::Ref<ChildMaker> m_mailItemMaker;

    using UIPopupBase::Open;
    void Open(const EventEx::On<>& onClose) override {
        Base::Open(onClose);
        if (ChildMaker* maker = m_mailItemMaker.get()) maker->RestorePosition();
        ServerMailBox::RefreshMailBox();
    }

    // Nothing for no list or without a row maker; otherwise the rows anew, one per mail (nulls skipped).
    virtual void ListMails(const std::vector<const IMailData*>* mails) {
        ChildMaker* maker = m_mailItemMaker.get();
        if (!mails || !maker) return;
        maker->ClearChildren();
        for (const IMailData* mail : *mails) {
            if (!mail) continue;
            if (T* row = maker->CreateChild<T>()) row->Initialize(mail);
        }
        maker->BackupPosition();
    }

    virtual void OnUserMailList(const std::vector<ServerMailData>* list) {
        if (!list) return;
        std::vector<const IMailData*> mails;
        mails.reserve(list->size());
        for (const ServerMailData& mail : *list) mails.push_back(&mail);
        ListMails(&mails);
    }

    int rowCount() const { return m_mailItemMaker ? m_mailItemMaker->childCount() : 0; }
    T* row(int index) const {
        return m_mailItemMaker ? m_mailItemMaker->template GetChild<T>(index) : nullptr;
    }

protected:
    void OnDestroy() override {
        Base::OnDestroy();
        CloudMailBox::onUserMailList.Delete(ListHandler());
    }
    void Awake() override {
        Base::Awake();
        if (!m_mailItemMaker && m_objItemRoot)
            m_mailItemMaker = ChildMaker::CreateChildMaker(m_objItemRoot.get(), m_templateItem);
    }
    void Start() override {
        Base::Start();
        CloudMailBox::onUserMailList.Add(ListHandler());
    }

private:
    EventEx::On<const std::vector<ServerMailData>*> ListHandler() {
        return {this, &UIMailBox::OnUserMailList};
    }
};

}  // namespace Zendra

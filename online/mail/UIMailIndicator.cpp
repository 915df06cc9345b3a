/*
 * Passes the mail list's length to the badge: Start subscribes, then shows the current list at
 * once, and OnDestroy removes the same handler.
 */
#include "online/mail/UIMailIndicator.h"

#include "online/mail/CloudMailBox.h"

namespace Zendra {

void UIMailIndicator::OnUserMailList(const std::vector<ServerMailData>* list) {
    UpdateCount(list ? static_cast<int>(list->size()) : 0);
}

void UIMailIndicator::Start() {
    CloudMailBox::onUserMailList.Add(ListHandler());
    OnUserMailList(&CloudMailBox::userMails());
}

void UIMailIndicator::OnDestroy() {
    CloudMailBox::onUserMailList.Delete(ListHandler());
}

}  // namespace Zendra

#pragma once
// The framework's mail popup, listing its rows as plain UIMailBoxItem rows.
#include "online/mail/UIMailBox.h"
#include "online/mail/UIMailBoxItem.h"

namespace Zendra {

class UIMailPopup final : public UIMailBox<UIMailBoxItem> {};

}  // namespace Zendra

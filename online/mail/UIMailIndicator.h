#pragma once
// The badge with the number of mails waiting for the player, shown while there is at least one.
#include <vector>

#include "core/events/EventEx.h"
#include "online/mail/ServerMailData.h"
#include "screens/framework/widgets/UIBaseIndicator.h"

namespace Zendra {

class UIMailIndicator : public UIBaseIndicator {
public:
    // The list's length (0 for none).
    void OnUserMailList(const std::vector<ServerMailData>* list);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    EventEx::On<const std::vector<ServerMailData>*> ListHandler() {
        return {this, &UIMailIndicator::OnUserMailList};
    }
};

}  // namespace Zendra

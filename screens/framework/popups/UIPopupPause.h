#pragma once
// The pause popup: opens when the application comes back after a long absence, and hides silently when a
// rewarded video closes. Subclasses decide in OnTimeOut whether to open. It hides itself silently when it
// starts.
#include "screens/framework/popups/UIPopupBase.h"

namespace Zendra {

class UIPopupPause : public UIPopupBase {
public:
    using UIPopupBase::Open;
    void Open(const EventEx::On<>& onClose) override { UIPopupBase::Open(onClose); }
    void Close() override { UIPopupBase::Close(); }
    virtual void OnTimeOut();
    void OnClosedRewardVideo();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_bSubscribed = false;
};

}  // namespace Zendra

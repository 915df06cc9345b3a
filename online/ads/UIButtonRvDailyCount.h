#pragma once
// A rewarded-advert button that also shows a daily allowance: the rewards left today against the day's
// allowance, which entities show while some remain and when none do, and the time left until the daily
// reset. A second button raises its own scene event.
#include <string>

#include "core/cloud/CloudDailyObservableValue.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/SceneEvent.h"
#include "online/ads/UIButtonRV.h"

namespace Zendra::Ads {

class UIButtonRvDailyCount : public UIButtonRV {
public:
    static constexpr const char* CUR_VALUE = "CUR_VALUE";
    static constexpr const char* MAX_VALUE = "MAX_VALUE";

    engine::Ref<engine::Entity> m_objInCount;
    engine::Ref<engine::Entity> m_objNoCount;
    engine::Ref<engine::Label> m_txtRemainCount;
    std::string m_szRemainCountFormat = "CUR_VALUE/MAX_VALUE";
    engine::Ref<engine::Label> m_txtInitTime;
    engine::Ref<engine::Button> m_btnInCount;
    engine::SceneEvent<> m_eventOnInCount;

    // Shows the counter (null: nothing changes), observing its count, its seconds until the daily reset
    // and its cool-down; each observer runs at once with the current value.
    void SetDailyValue(CloudStore::CloudDailyObEncInt* dailyCount);
    // Stops observing the counter held, if any.
    void Clear();
    CloudStore::CloudDailyObEncInt* dailyCount() const { return m_dailyCount; }

    void OnChangedCount(int count);
    void OnRemainInitSeconds(int seconds);
    void OnRemainCoolSeconds(int seconds);
    void OnClickInCount();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCountObserved(ObEncInt& count) { OnChangedCount(count.Value()); }
    void OnRemainInitObserved(ObEncInt& seconds) { OnRemainInitSeconds(seconds.Value()); }
    void OnRemainCoolObserved(ObEncInt& seconds) { OnRemainCoolSeconds(seconds.Value()); }

    // Not owned: the counters outlive the screens that show them.
    CloudStore::CloudDailyObEncInt* m_dailyCount = nullptr;
};

}  // namespace Zendra::Ads

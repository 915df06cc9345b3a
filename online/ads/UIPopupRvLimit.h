#pragma once
// The global popup that opens when a reward is refused by the cool-down between rewarded videos: a
// message naming the wait, and a countdown of the seconds left that stops at 0.
#include <string>

#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "screens/framework/popups/UIPopupGlobal.h"

namespace Zendra {
class TimeFormat;
}

namespace Zendra::Ads {

class UIPopupRvLimit : public UIPopupGlobal<UIPopupRvLimit> {
public:
    // The message's format ({0} the wait, {1} the window's index) and the two time formats, set by the game.
    static inline std::string s_szMessageFormat;
    static const TimeFormat* s_timeFormat;
    static const TimeFormat* s_timeFormatRemainSec;

    engine::Ref<engine::Label> m_txtLimitMessage;
    engine::Ref<engine::Label> m_txtRemainTime;

    static void SetLimitMessageFormat(const std::string& messageFormat, const TimeFormat& timeFormat,
                                      const TimeFormat& remainSecFormat);

    // Shows the message and the countdown to the cool-down's end (real time), and opens.
    void OnLimitRvRewardedTime(int index, float coolEndTime);
    // Writes the whole seconds left when they changed.
    void UpdateRemainTime();

    float coolEndTime() const { return m_fCoolEndTime; }
    int remainSecs() const { return m_iRemainSecs; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float m_fCoolEndTime = 0;
    int m_iRemainSecs = -1;
};

}  // namespace Zendra::Ads

// The cool-down between rewarded videos, shared by every rewarded-advert button.
#include <algorithm>
#include <cstddef>

#include "core/log/DebugEmpty.h"
#include "core/numbers/FloatExtensions.h"
#include "engine/Time.h"
#include "engine/text/Format.h"
#include "online/ads/AdManager.h"
#include "online/ads/UIButtonRV.h"

namespace Zendra::Ads {

namespace {

// Keeps an index inside the table: with 4 entries, -1 becomes 0 and 7 becomes 3. The table must
// hold at least one entry, or the upper bound would fall below the lower.
int ClampedIndex(int index) {
    return std::clamp(index, 0, static_cast<int>(UIButtonRV::REWARD_VIDEO_COOLTIMES.size()) - 1);
}

}  // namespace

void UIButtonRV::SetRewardedTime() {
    // A zero start time means that no series is running. Later rewards raise the index but keep
    // the time of the first.
    if (s_fFirstRewardedTime > 0) {
        ++s_iRewardedIndex;
    } else {
        s_iRewardedIndex = 1;
        s_fFirstRewardedTime = engine::Time::realtimeSinceStartup();
    }
}

bool UIButtonRV::CheckRewardedTime() {
    const int index = ClampedIndex(s_iRewardedIndex);
    // The wait counts from the first reward of the series, not the latest: with a first reward at
    // 100 s and an entry of 60, it ends at 160 s even if another reward came at 150 s.
    const float coolEnd = s_fFirstRewardedTime + REWARD_VIDEO_COOLTIMES[static_cast<std::size_t>(index)];
    const float now = engine::Time::realtimeSinceStartup();
    if (now < coolEnd) {
        onLimitRewardedTime.Call(index, coolEnd);
        AdManager::LoadRewardVideo();
        return false;
    }
    const int lastIndex = static_cast<int>(REWARD_VIDEO_COOLTIMES.size()) - 1;
    // The series starts over after a long enough pause, or once the wait of the last table entry
    // has been served.
    if (now > coolEnd + REWARD_VIDEO_COOL_INIT_TIME || index == lastIndex) {
        s_iRewardedIndex = 0;
        s_fFirstRewardedTime = 0;
    }
    return true;
}

std::string UIButtonRV::GetRewardLimitText(int index, const std::string& format,
                                           const TimeFormat* timeFormat) {
    const int clamped = ClampedIndex(index);
    const std::string coolText = FloatExtensions::RemainSecondsToText(
        REWARD_VIDEO_COOLTIMES[static_cast<std::size_t>(clamped)], timeFormat);
    try {
        return engine::FormatArgs(format, coolText, index);
    } catch (const engine::FormatError& error) {
        DebugEmpty::LogErrorFormat("UIButtonRV: bad limit message format \"{0}\": {1}", format, error.what());
        return format;
    }
}

}  // namespace Zendra::Ads

/*
 * Connects the game to its remote configuration and its analytics. A waking component copies its
 * scene presets into static defaults; once the base service is initialized they are handed to the
 * remote configuration, whose ready signal is passed on as an event. The static getters then read
 * remote values, with a default where there is one, and hold numbers to usable ranges. The logging
 * calls turn levels and play counts into analytics events and numbered funnel steps, and drop them
 * until the service is ready.
 */
#include "game/play/GostopServiceManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/SettingRange.h"
#include "engine/text/JsonRecord.h"
#include "game/board/PlaySpeedPresets.h"
#include "services/IAnalytics.h"
#include "shell/services/ServerConfig.h"

namespace Moonfield {

namespace {

using Analytics = Zendra::ServiceManager::Analytics;
using Funnel = Zendra::ServiceManager::Funnel;
using FUNNEL = GostopServiceManager::FUNNEL;

// Looks the number up among the enum's listed members, so a step computed at run time is logged
// only when the funnel defines it: 500 is LEVEL_UP_5, while 600 is no step.
bool IsFunnelStep(int iStep) {
    for (const auto& [member, name] : Zendra::EnumMembers<FUNNEL>::values)
        if (static_cast<int>(member) == iStep) return true;
    return false;
}

}  // namespace

void GostopServiceManager::Awake() {
    // The step list is shared, so a second component that wakes finds it filled and does not add
    // the steps again.
    if (Funnel::stepInfos().empty()) Funnel::AddSteps<FUNNEL>();
    defaultSpeedSlow = speedSlow;
    defaultSpeedNormal = speedNormal;
    defaultSpeedFast = speedFast;
    defaultSpeedVeryFast = speedVeryFast;
    defaultSpeedSuperFast = speedSuperFast;
    // The fallback for a speed outside the five presets; DefaultSpeed reaches it after its switch.
    defaultSpeed = speedFast;
    s_bDefaultsPlaced = true;
}

void GostopServiceManager::OnInitialized() {
    ServiceManager::OnInitialized();
    InitConfig();
}

void GostopServiceManager::InitConfig() {
    services::ConfigDefaults defaults;
    // The order must follow the numeric values of SPEED from 0 to 4, because the index is cast to
    // SPEED to get the name; a swapped entry would register one preset under another's key.
    const PlaySpeed* presets[] = {&speedSlow, &speedNormal, &speedFast, &speedVeryFast, &speedSuperFast};
    for (int i = 0; i < 5; ++i)
        defaults.emplace(PlaySpeedPresets::GetName(static_cast<SPEED>(i)),
                         engine::JsonRecord::ToJson(*presets[i]));
    Zendra::ServerConfig::Initialize(defaults);
    Zendra::ServerConfig::isInitialized.SetUpdater(
        Zendra::EventEx::On<>(&GostopServiceManager::UpdateInitializeState), false);
}

void GostopServiceManager::UpdateInitializeState() {
    if (Zendra::ServerConfig::isInitialized.value()) onInitializedAll.Call();
}

PlaySpeed GostopServiceManager::DefaultSpeed(SPEED eSpeed) {
    // Before a component has woken its presets are the shipped ones.
    if (!s_bDefaultsPlaced) return PlaySpeedPresets::shipped().Get(eSpeed);
    switch (eSpeed) {
        case SPEED::SPEED_SLOW:
            return defaultSpeedSlow;
        case SPEED::SPEED_NORMAL:
            return defaultSpeedNormal;
        case SPEED::SPEED_FAST:
            return defaultSpeedFast;
        case SPEED::SPEED_FAST_2:
            return defaultSpeedVeryFast;
        case SPEED::SPEED_FAST_3:
            return defaultSpeedSuperFast;
    }
    return defaultSpeed;
}

PlaySpeed GostopServiceManager::GetSpeed(SPEED eSpeed) {
    const PlaySpeed fallback = DefaultSpeed(eSpeed);
    const std::string name = PlaySpeedPresets::GetName(eSpeed);
    // A speed without a name has no remote key, so the fallback is returned as it is, without the
    // clamp.
    if (name.empty()) return fallback;
    return PlaySpeedPresets::ClampSpeed(Zendra::ServerConfig::GetValue<PlaySpeed>(name, fallback));
}

// The default serves twice: when the key has no value and when the value is below 1. A remote 0
// therefore gives 10, not 1.
int GostopServiceManager::GetAdvantageLevel() {
    return engine::SettingInRange(Zendra::ServerConfig::GetInt(ADVANTAGE_LEVEL, DEFAULT_ADVANTAGE_LEVEL), 1,
                                  std::numeric_limits<int>::max(), DEFAULT_ADVANTAGE_LEVEL,
                                  std::string("remote ") + ADVANTAGE_LEVEL);
}

// A value outside the range is replaced, not clamped: 120 gives 70, not 100, while 0 is accepted.
int GostopServiceManager::GetEqualShufflePercentMax() {
    return engine::SettingInRange(
        Zendra::ServerConfig::GetInt(EQUALSHUFFLE_PERCENT_MAX, DEFAULT_EQUALSHUFFLE_PERCENT_MAX), 0, 100,
        DEFAULT_EQUALSHUFFLE_PERCENT_MAX, std::string("remote ") + EQUALSHUFFLE_PERCENT_MAX);
}

int GostopServiceManager::GetEqualShuffleLevel() {
    return engine::SettingInRange(
        Zendra::ServerConfig::GetInt(EQUALSHUFFLE_LEVEL, DEFAULT_EQUALSHUFFLE_LEVEL), 1,
        std::numeric_limits<int>::max(), DEFAULT_EQUALSHUFFLE_LEVEL,
        std::string("remote ") + EQUALSHUFFLE_LEVEL);
}

std::optional<RandomBaseMoney> GostopServiceManager::GetRandomBaseMoney() {
    const std::optional<RandomBaseMoney::Record> record =
        Zendra::ServerConfig::GetValue<RandomBaseMoney::Record>(ENEMY_LEVEL_MONEY);
    if (!record) return std::nullopt;
    return ClampBaseMoney(*record);
}

RandomBaseMoney GostopServiceManager::ClampBaseMoney(const RandomBaseMoney::Record& record) {
    RandomBaseMoney::Record clamped;
    for (const BaseMoney& entry : record.m_lstBetMoney) {
        // std::max alone would let NaN through, since comparisons with NaN are false, so NaN and
        // infinity become weight 0 first. An entry of weight -2 and value 0 is kept as weight 0
        // and multiplier 1, so the list keeps its length.
        const float fWeight = std::isfinite(entry.proportion()) ? std::max(entry.proportion(), 0.0f) : 0.0f;
        clamped.m_lstBetMoney.emplace_back(fWeight, std::max(entry.value(), 1));
    }
    return RandomBaseMoney(clamped);
}

std::string GostopServiceManager::GetCrossPromotionUrl() {
    return Zendra::ServerConfig::GetString(CROSS_PROMOTION_CONFIG_URL, "");
}

std::string GostopServiceManager::GetCrossPromotionItem() {
    return Zendra::ServerConfig::GetString(CROSS_PROMOTION_ITEM_NAME, "");
}

void GostopServiceManager::LogStartPlay(int playCount) {
    if (!isInitialized.value()) return;
    Analytics::LogEvent(services::IAnalytics::EventLevelStart);
    // The count is taken before the hand is recorded, so the first hand arrives as 0 here and as 1
    // in LogStopPlay.
    if (playCount <= 0)
        Funnel::LogStep(FUNNEL::FIRST_PLAY_START);
    else if (playCount == 1)
        Funnel::LogStep(FUNNEL::SECOND_PLAY_START);
    else if (playCount == 2)
        Funnel::LogStep(FUNNEL::THIRD_PLAY_START);
}

void GostopServiceManager::LogStopPlay(bool bWin, int newLevel, std::int64_t newScore, int newGoCount,
                                       std::int64_t newEarns, int newSuperBet, std::int64_t newPlayerMoney,
                                       int playCount) {
    if (!isInitialized.value()) return;
    const std::vector<services::AnalyticsParameter> parameters = {
        {services::IAnalytics::ParameterSuccess, bWin ? ParameterValueWin : ParameterValueLose},
        {services::IAnalytics::ParameterLevel, static_cast<std::int64_t>(newLevel)},
        {services::IAnalytics::ParameterScore, newScore},
        {ParameterGo, static_cast<std::int64_t>(newGoCount)},
        {ParameterEarn, newEarns},
        {ParameterSuperBet, static_cast<std::int64_t>(newSuperBet)},
        {ParameterMoney, newPlayerMoney},
        {ParameterPlayCount, static_cast<std::int64_t>(playCount)},
    };
    Analytics::LogEvent(services::IAnalytics::EventLevelEnd, parameters);
    if (playCount == 1)
        Funnel::LogStep(FUNNEL::FIRST_PLAY_END);
    else if (playCount == 2)
        Funnel::LogStep(FUNNEL::SECOND_PLAY_END);
    else if (playCount == 3)
        Funnel::LogStep(FUNNEL::THIRD_PLAY_END);
}

void GostopServiceManager::LogLevelUp(int newLevel) {
    if (!isInitialized.value()) return;
    Analytics::LogEvent(services::IAnalytics::EventLevelUp, services::IAnalytics::ParameterLevel,
                        static_cast<std::int64_t>(newLevel));
    // The step is the level times 100, worked out in 64 bits because the product passes INT32_MAX
    // from level 21474837 on. Level 50 gives 5000, which is LEVEL_UP_50; level 55 gives 5500,
    // which is no step, so only the event is sent.
    const long long step = static_cast<long long>(newLevel) * 100;
    if (step <= INT32_MAX && IsFunnelStep(static_cast<int>(step))) Funnel::LogStep(static_cast<int>(step));
}

}  // namespace Moonfield

#pragma once
// The game's remote settings and analytics: registers the speed presets as remote defaults once the
// analytics service is ready, tells the game when remote configuration is ready, reads the game's remote
// values with their defaults (held to sane ranges: a remote value never stalls or breaks a hand), and
// sends the level events and the steps of the install funnel.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/collections/EnumMembers.h"
#include "core/events/EventEx.h"
#include "game/board/PlaySpeed.h"
#include "game/board/PlaySpeedPresets.h"
#include "game/play/RandomBaseMoney.h"
#include "shell/services/ServiceManager.h"

namespace Moonfield {

class GostopServiceManager : public Zendra::ServiceManager {
public:
    // The install funnel's steps; each value is its step number.
    enum class FUNNEL : int {
        TITLE_SCREEN = 1,
        FIRST_PLAY_START = 100,
        FIRST_PLAY_END = 110,
        SECOND_PLAY_START = 200,
        SECOND_PLAY_END = 210,
        THIRD_PLAY_START = 300,
        THIRD_PLAY_END = 310,
        LEVEL_UP_5 = 500,
        LEVEL_UP_10 = 1000,
        LEVEL_UP_20 = 2000,
        LEVEL_UP_30 = 3000,
        LEVEL_UP_40 = 4000,
        LEVEL_UP_50 = 5000,
        LEVEL_UP_60 = 6000,
        LEVEL_UP_70 = 7000,
        LEVEL_UP_80 = 8000,
        LEVEL_UP_90 = 9000,
        LEVEL_UP_100 = 10000,
        LEVEL_UP_120 = 12000,
        LEVEL_UP_140 = 14000,
        LEVEL_UP_160 = 16000,
        LEVEL_UP_180 = 18000,
        LEVEL_UP_200 = 20000,
        LEVEL_UP_250 = 25000,
        LEVEL_UP_300 = 30000,
        LEVEL_UP_350 = 35000,
        LEVEL_UP_400 = 40000,
        LEVEL_UP_450 = 45000,
        LEVEL_UP_500 = 50000,
        LEVEL_UP_600 = 60000,
        LEVEL_UP_700 = 70000,
        LEVEL_UP_800 = 80000,
        LEVEL_UP_900 = 90000,
        LEVEL_UP_999 = 99900,
    };

    // Remote configuration is ready (also after a failed first fetch).
    static inline Zendra::EventEx::Type<> onInitializedAll;

    static constexpr const char* ParameterGo = "고";
    static constexpr const char* ParameterSuperBet = "대박판";
    static constexpr const char* ParameterEarn = "현금변화량";
    static constexpr const char* ParameterMoney = "현금보유량";
    static constexpr const char* ParameterPlayCount = "총플레이횟수";
    static constexpr const char* ParameterValueWin = "승리";
    static constexpr const char* ParameterValueLose = "패배";

    static constexpr const char* ADVANTAGE_LEVEL = "ADVANTAGE_LEVEL";
    static constexpr int DEFAULT_ADVANTAGE_LEVEL = 10;
    static constexpr const char* EQUALSHUFFLE_PERCENT_MAX = "EQUALSHUFFLE_PERCENT_MAX";
    static constexpr int DEFAULT_EQUALSHUFFLE_PERCENT_MAX = 70;
    static constexpr const char* EQUALSHUFFLE_LEVEL = "EQUALSHUFFLE_LEVEL";
    static constexpr int DEFAULT_EQUALSHUFFLE_LEVEL = 50;
    static constexpr const char* ENEMY_LEVEL_MONEY = "ENEMY_LEVEL_MONEY";
    static constexpr const char* CROSS_PROMOTION_CONFIG_URL = "CROSS_PROMOTION_CONFIG_URL";
    static constexpr const char* CROSS_PROMOTION_ITEM_NAME = "CROSS_PROMOTION_ITEM_NAME";

    // The presets before remote configuration answers, taken from the placed component when it wakes (the
    // shipped presets stand in until then).
    static inline PlaySpeed defaultSpeed;
    static inline PlaySpeed defaultSpeedSlow;
    static inline PlaySpeed defaultSpeedNormal;
    static inline PlaySpeed defaultSpeedFast;
    static inline PlaySpeed defaultSpeedVeryFast;
    static inline PlaySpeed defaultSpeedSuperFast;

    // Scene data: the five presets, the shipped ones unless set.
    PlaySpeed speedSlow = PlaySpeedPresets::shipped().Get(SPEED::SPEED_SLOW);
    PlaySpeed speedNormal = PlaySpeedPresets::shipped().Get(SPEED::SPEED_NORMAL);
    PlaySpeed speedFast = PlaySpeedPresets::shipped().Get(SPEED::SPEED_FAST);
    PlaySpeed speedVeryFast = PlaySpeedPresets::shipped().Get(SPEED::SPEED_FAST_2);
    PlaySpeed speedSuperFast = PlaySpeedPresets::shipped().Get(SPEED::SPEED_FAST_3);

    void OnInitialized() override;
    void InitConfig();
    static void UpdateInitializeState();

    // The preset of `eSpeed` (the fast one for an index outside the presets), as remote configuration
    // gives it, held to the sane ranges (PlaySpeedPresets::ClampSpeed).
    static PlaySpeed GetSpeed(SPEED eSpeed);
    // The shuffle's remote levels (at least 1) and percentage (0 to 100); a value outside takes its
    // default, with a log line naming the key.
    static int GetAdvantageLevel();
    static int GetEqualShufflePercentMax();
    static int GetEqualShuffleLevel();
    // The remote list of opponent-money multipliers, none when not given or unreadable; weights of at
    // least 0 and multipliers of at least 1.
    static std::optional<RandomBaseMoney> GetRandomBaseMoney();
    static RandomBaseMoney ClampBaseMoney(const RandomBaseMoney::Record& record);
    static std::string GetCrossPromotionUrl();
    static std::string GetCrossPromotionItem();

    // Analytics; nothing while the analytics service is not ready.
    static void LogStartPlay(int playCount);
    static void LogStopPlay(bool bWin, int newLevel, std::int64_t newScore, int newGoCount,
                            std::int64_t newEarns, int newSuperBet, std::int64_t newPlayerMoney,
                            int playCount);
    static void LogLevelUp(int newLevel);

protected:
    void Awake() override;

private:
    // The preset of `eSpeed` before remote configuration answers: the placed component's, else the shipped.
    static PlaySpeed DefaultSpeed(SPEED eSpeed);

    // A component has woken and set the default presets.
    static inline bool s_bDefaultsPlaced = false;
};

}  // namespace Moonfield

template <>
struct Zendra::EnumMembers<Moonfield::GostopServiceManager::FUNNEL> {
    using F = Moonfield::GostopServiceManager::FUNNEL;
    static constexpr std::array<std::pair<F, std::string_view>, 34> values{{
        {F::TITLE_SCREEN, "TITLE_SCREEN"},       {F::FIRST_PLAY_START, "FIRST_PLAY_START"},
        {F::FIRST_PLAY_END, "FIRST_PLAY_END"},   {F::SECOND_PLAY_START, "SECOND_PLAY_START"},
        {F::SECOND_PLAY_END, "SECOND_PLAY_END"}, {F::THIRD_PLAY_START, "THIRD_PLAY_START"},
        {F::THIRD_PLAY_END, "THIRD_PLAY_END"},   {F::LEVEL_UP_5, "LEVEL_UP_5"},
        {F::LEVEL_UP_10, "LEVEL_UP_10"},         {F::LEVEL_UP_20, "LEVEL_UP_20"},
        {F::LEVEL_UP_30, "LEVEL_UP_30"},         {F::LEVEL_UP_40, "LEVEL_UP_40"},
        {F::LEVEL_UP_50, "LEVEL_UP_50"},         {F::LEVEL_UP_60, "LEVEL_UP_60"},
        {F::LEVEL_UP_70, "LEVEL_UP_70"},         {F::LEVEL_UP_80, "LEVEL_UP_80"},
        {F::LEVEL_UP_90, "LEVEL_UP_90"},         {F::LEVEL_UP_100, "LEVEL_UP_100"},
        {F::LEVEL_UP_120, "LEVEL_UP_120"},       {F::LEVEL_UP_140, "LEVEL_UP_140"},
        {F::LEVEL_UP_160, "LEVEL_UP_160"},       {F::LEVEL_UP_180, "LEVEL_UP_180"},
        {F::LEVEL_UP_200, "LEVEL_UP_200"},       {F::LEVEL_UP_250, "LEVEL_UP_250"},
        {F::LEVEL_UP_300, "LEVEL_UP_300"},       {F::LEVEL_UP_350, "LEVEL_UP_350"},
        {F::LEVEL_UP_400, "LEVEL_UP_400"},       {F::LEVEL_UP_450, "LEVEL_UP_450"},
        {F::LEVEL_UP_500, "LEVEL_UP_500"},       {F::LEVEL_UP_600, "LEVEL_UP_600"},
        {F::LEVEL_UP_700, "LEVEL_UP_700"},       {F::LEVEL_UP_800, "LEVEL_UP_800"},
        {F::LEVEL_UP_900, "LEVEL_UP_900"},       {F::LEVEL_UP_999, "LEVEL_UP_999"},
    }};
};

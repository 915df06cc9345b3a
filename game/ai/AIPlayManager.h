#pragma once
// The play manager of a game against the computer: every request is received at once, and the computer
// chooses for its own seat, and for the player's seat under auto play, which card to throw, when to shake
// and which kind the double-use card takes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/cards/ICard.h"
#include "game/play/PlayManager.h"
#include "game/play/RandomBaseMoney.h"

namespace Moonfield {

class UserDeck;

class AIPlayManager : public PlayManager {
public:
    // Above this player level the computer plays by the priority rule; at or below it, the first card it
    // can capture with.
    static constexpr int SMART_ENEMY_LEVEL = 10;

    // The kind the double-use card takes for `deck`: the group that saves the pile from the nearest
    // penalty, else the one whose count rule is farthest from done, else double junk.
    static ICard::TYPE ChoiceCardType(const UserDeck& deck);
    // The computer stops once the player's total score reaches this; below it the computer goes on.
    static constexpr int STOP_PLAYER_SCORE = 4;
    // The computer's answer when it may stop: stop (true) or go, by the player's pile `playerDeck`; with no
    // pile to read it goes on.
    static bool ChoiceStop(const UserDeck* playerDeck);

    // The opponent's bankroll: the level's bet times a multiplier, m_iDefaultMoneyMultiplier at level 1,
    // a pick of the over-level list past the table, else iRandBaseMoneyMultiplier.
    std::int64_t GetBaseMoney(const Level* newLevel) override;
    // The multiplier of levels 2 up to the table's end: the remote list only when there is no local
    // one, else the local pick when above 0, else the default.
    std::int64_t iRandBaseMoneyMultiplier();
    // With a new level: the new opponent, the level's leaderboard and the level-up event with
    // `onConfirm`; without one: the opponent refilled at the same level and `onConfirm` at once.
    static void LevelUp(const std::shared_ptr<const Level>& newLevel, std::int64_t newEnemyMoney,
                        const Zendra::EventEx::On<>& onConfirm);

    // Editor data: the default multiplier and the two weighted lists (the shipped ones unless set before
    // the manager wakes; entries out of range are left out, and data that is missing, unreadable or
    // leaves a list nothing to draw refuses every game).
    static constexpr const char* BASE_MONEY_PATH = "game/enemy_money.json";
    struct BaseMoneyLists {
        RandomBaseMoney::Record m_randBaseMoney;
        RandomBaseMoney::Record m_randBaseMoneyOverLevel;
    };
    static std::optional<BaseMoneyLists> LoadBaseMoneyLists(const std::string& path = BASE_MONEY_PATH);
    int m_iDefaultMoneyMultiplier = 100;
    std::optional<RandomBaseMoney> m_randBaseMoney;
    RandomBaseMoney m_randBaseMoneyOverLevel;

protected:
    void OnAwake() override;
    void RecvFinishGame() override;
    void RecvProcessTurn() override;
    void RecvShake(ICard* card) override;
    void RecvSelectCardType(ICard* card) override;
};

JSON_FIELDS(AIPlayManager::BaseMoneyLists, m_randBaseMoney, m_randBaseMoneyOverLevel)

}  // namespace Moonfield

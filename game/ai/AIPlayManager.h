#pragma once
// The play manager of a game against the computer: every request is received at once, and the computer
// chooses for its own seat, and for the player's seat under auto play, which card to throw, when to shake
// and which kind the double-use card takes.
#include "game/cards/ICard.h"
#include "game/play/PlayManager.h"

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

protected:
    void RecvProcessTurn() override;
    void RecvShake(ICard* card) override;
    void RecvSelectCardType(ICard* card) override;
};

}  // namespace Moonfield

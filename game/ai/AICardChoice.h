#pragma once
// Which card the computer throws for a seat: the priority rule, as a function of what the seat's hand
// shows (each card's month, kind, junk value, hint and its floor space) and what the opponent's pile
// shows, and its reading of the live hand, floor and piles.
#include <vector>

#include "game/cards/Card.h"

namespace Moonfield {

class CardOpenSpace;
class UserDeck;
class UserHand;

class AICardChoice {
public:
    // One hand card as the rule sees it.
    struct HandCard {
        int number = 0;
        Card::TYPE type = Card::TYPE::PEE_A;
        int peeScore = 0;
        Card::GUIDE_STATE guide = Card::GUIDE_STATE::NONE;
        // The floor space of the card's month carries ppeok marks.
        bool spaceIsShit = false;
        // That space holds a bright or a card worth two junk or more.
        bool spaceHasPrize = false;
    };

    // The opponent's pile as the rule sees it.
    struct Opponent {
        int goCount = 0;
        // The junk group holds cards; and every one of them is worth two junk or more.
        bool hasPee = false;
        bool allDoublePee = false;
        // The animal, ribbon and junk rules give the opponent points.
        bool scoresMung = false;
        bool scoresDdee = false;
        bool scoresPee = false;
        std::vector<int> shakedNumbers;
        bool IsShaked(int iNumber) const;
    };

    // The index of the card to throw, -1 for an empty hand. `bPlayerSeat`: the human's seat under auto
    // play, which also plays the dangerous cards first when the opponent holds only double junk.
    static int Choose(const std::vector<HandCard>& hand, const Opponent& opponent, bool bPlayerSeat);

    // The rule on the live board: none when the hand, either pile or the hand's list is missing.
    static Card* ChoiceThowCard(UserHand* hand, UserDeck* deck,
                                const std::vector<CardOpenSpace*>& openSpaces);
    // The computer at low player levels: the first gettable card in hand order, else the first card.
    static Card* ChoiceFirstGettable(const std::vector<Card*>& hand);

    static HandCard Read(const Card& card, const std::vector<CardOpenSpace*>& openSpaces);
    // Each live card of `hand` (null entries left out) as Read sees it, the floor read once for all.
    static std::vector<HandCard> ReadHand(const std::vector<Card*>& hand,
                                          const std::vector<CardOpenSpace*>& openSpaces);
    static Opponent Read(const UserDeck& opponent);
};

}  // namespace Moonfield

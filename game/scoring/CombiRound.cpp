/*
 * Looks at the start of the first round for a complete month, in the player's hand or on one open
 * space, and reports it to the board. OnStartRound() runs the bound check, which stores the cards
 * and sends the request itself, and then returns the same finding as a result.
 */
#include "game/scoring/CombiRound.h"

#include <algorithm>

#include "game/board/CardOpenSpace.h"
#include "game/board/PlayBoard.h"
#include "game/board/UserHand.h"
#include "game/cards/CardExtension.h"
#include "game/defines/Defines.h"

namespace Moonfield {

namespace {
constexpr int FIRST_ROUND = 1;
}

bool CombiRound::BindCheck(std::string_view szCheck) {
    if (szCheck == "CheckChongtong")
        m_onStartRound = {this, &CombiRound::CheckChongtong};
    else if (szCheck == "CheckChongtongEnemy")
        m_onStartRound = {this, &CombiRound::CheckChongtongEnemy};
    else
        return false;
    return true;
}

void CombiRound::SetFound(const std::optional<CardList>& cards) {
    m_lstCards.reset();
    if (!cards) return;
    m_lstCards.emplace(cards->begin(), cards->end());
}

void CombiRound::CheckChongtong(PlayBoard* board) {
    m_lstCards.reset();
    if (!board || board->roundNo() != FIRST_ROUND) return;
    std::optional<CardList> found = GetChongtong(board->playerHand());
    // The hand comes first; the open spaces are searched only if it holds no complete month. They
    // count for whoever starts: this check reads them when the player is first, the enemy check
    // when not, so one space is not claimed by both.
    if (!found && board->isPlayerFirst()) {
        const std::vector<CardOpenSpace*> spaces = board->openSpaces();
        found = GetChongtong(&spaces);
    }
    if (!found) return;
    // The cards must be stored before the request, because Info() builds its result from them and
    // would return null otherwise.
    SetFound(found);
    PlayBoard::ReqChongtong(Info(), true);
}

void CombiRound::CheckChongtongEnemy(PlayBoard* board) {
    m_lstCards.reset();
    if (!board || board->roundNo() != FIRST_ROUND || board->isPlayerFirst()) return;
    const std::vector<CardOpenSpace*> spaces = board->openSpaces();
    std::optional<CardList> found = GetChongtong(&spaces);
    if (!found) return;
    SetFound(found);
    PlayBoard::ReqChongtong(Info(), false);
}

std::optional<CardList> CombiRound::GetChongtong(const UserHand* userHand) {
    if (!userHand) return std::nullopt;
    const CardList cards = userHand->cards();
    // Cards are gathered by month in hand order, and the first month to reach the limit is
    // returned at once, so of two complete months the one completed earlier in the hand wins.
    std::vector<std::pair<int, CardList>> months;
    for (Card* card : cards) {
        if (!card) continue;
        auto month = std::find_if(months.begin(), months.end(),
                                  [card](const auto& pair) { return pair.first == card->number(); });
        // Inserting can move the vector's storage, so the iterator is taken anew from insert().
        if (month == months.end()) month = months.insert(months.end(), {card->number(), {}});
        month->second.push_back(card);
        if (static_cast<int>(month->second.size()) >= Defines::Card::Count::MAX_CARD_IN_NUMBER)
            return month->second;
    }
    return std::nullopt;
}

std::optional<CardList> CombiRound::GetChongtong(const std::vector<CardOpenSpace*>* openSpaces) {
    if (!openSpaces) return std::nullopt;
    for (CardOpenSpace* space : *openSpaces)
        if (space && space->cardNoCount() > Defines::Card::Count::MAX_CARD_IN_NUMBER - 1)
            return space->cards();
    return std::nullopt;
}

CombiInfoPtr CombiRound::Info() const {
    if (!m_lstCards) return nullptr;
    // Cards that no longer exist are dropped here, so the result can carry fewer than were found.
    const CardList cards = CombiInfo::LiveCards(*m_lstCards);
    return std::make_shared<CombiInfo>(name(), m_iScore, &cards);
}

CombiInfoPtr CombiRound::OnStartRound(PlayBoard* board) {
    m_onStartRound(board);
    return Info();
}

}  // namespace Moonfield

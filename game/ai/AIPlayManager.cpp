/*
 * Plays the computer's seat, and the human's under auto play, and sets the opponent's bankroll. On
 * a turn the board is processed first, then a card is picked by player level and either shaken or
 * thrown. When a game ends, an opponent with money left leads straight to ProcReadyGame; a broke
 * one goes through LevelUp, which passes ProcReadyGame on as the confirmation. The bankroll
 * multipliers come from lists that OnAwake loads unless a local list was set beforehand.
 */
#include "game/ai/AIPlayManager.h"

#include <memory>

#include "engine/io/JsonResource.h"
#include "game/ai/AICardChoice.h"
#include "game/board/CardGroup.h"
#include "game/board/PlayBoard.h"
#include "game/board/UserHand.h"
#include "game/cards/Card.h"
#include "game/play/GostopServiceManager.h"
#include "game/scoring/CombiInfo.h"
#include "game/scoring/Saturating.h"
#include "game/scoring/UserDeck.h"
#include "online/CloudManager.h"
#include "services/LeaderboardIds.h"

namespace Moonfield {

namespace {

template <class Info>
std::shared_ptr<const Info> InfoOf(const UserDeck& deck, const char* szName) {
    // Null covers both a rule that was not found and one of another class, so callers need a
    // single test.
    return std::dynamic_pointer_cast<const Info>(deck.GetCombiInfo(szName));
}

}  // namespace

ICard::TYPE AIPlayManager::ChoiceCardType(const UserDeck& deck) {
    const auto peeBak = InfoOf<CombiBakInfo>(deck, "피박");
    const auto mungBak = InfoOf<CombiBakInfo>(deck, "멍박");
    std::shared_ptr<const CombiBakInfo> bak = peeBak ? peeBak : mungBak;
    // The nearer penalty wins and a tie stays with `peeBak`: 3 and 3 left keep it, 3 against 2
    // switches to `mungBak`.
    if (peeBak && mungBak && mungBak->remainCount() < peeBak->remainCount()) bak = mungBak;
    // A penalty rule without a group does not end the choice; it falls through to the count rules.
    if (bak)
        if (CardGroup* group = deck.GetGroupOfCombi(bak.get())) return group->cardType();

    auto pee = InfoOf<CombiCountInfo>(deck, "피");
    auto mung = InfoOf<CombiCountInfo>(deck, "멍");
    // A rule with nothing left to collect drops out, so a finished group cannot win below; with
    // both finished the answer is double junk.
    if (pee && pee->remainCount() <= 0) pee = nullptr;
    if (mung && mung->remainCount() <= 0) mung = nullptr;
    std::shared_ptr<const CombiCountInfo> count = pee ? pee : mung;
    // Here the larger remainder wins, the reverse of the penalty test: 4 for `pee` and 5 for
    // `mung` choose `mung`, while 4 and 4 keep `pee`.
    if (pee && mung && mung->remainCount() > pee->remainCount()) count = mung;
    if (!count) return Card::TYPE::PEE_DOUBLE;
    CardGroup* group = deck.GetGroupOfCombi(count.get());
    return group ? group->cardType() : Card::TYPE::PEE_DOUBLE;
}

bool AIPlayManager::ChoiceStop(const UserDeck* playerDeck) {
    return playerDeck && playerDeck->totalScore() >= STOP_PLAYER_SCORE;
}

void AIPlayManager::RecvProcessTurn() {
    PlayBoard* playBoard = board();
    if (!playBoard) return;
    playBoard->ProcessTurn();
    // The seat is read after ProcessTurn, so the choice works on whatever that call leaves as the
    // current player.
    const PlayBoard::CardPlayer& seat = PlayBoard::currentPlayer();
    if (!seat.isAutoPlay()) return;
    UserHand* hand = seat.hand();
    Card* card = nullptr;
    // Level 10 still takes the first gettable card and level 11 uses the rule; the human's seat
    // gets the rule at any level.
    if (seat.isPlayer() || userLevel().Value() > SMART_ENEMY_LEVEL)
        card = AICardChoice::ChoiceThowCard(hand, seat.deck(), playBoard->openSpaces());
    else if (hand)
        card = AICardChoice::ChoiceFirstGettable(hand->cards());
    // `card` is still null when there is no hand or nothing to choose, and ThrowCard is then
    // called with null.
    if (card && card->guideState() == Card::GUIDE_STATE::SHAKE)
        ProcShake(card);
    else
        playBoard->ThrowCard(card);
}

void AIPlayManager::RecvShake(ICard* card) {
    PlayBoard* playBoard = board();
    if (!playBoard) return;
    Card* shaken = dynamic_cast<Card*>(card);
    // Any status other than ENEMY_TURN counts as the player's side, for the pile here and for the
    // hand in the alert.
    const bool bEnemy = PlayBoard::currentStatus.value() == PlayBoard::STATUS::ENEMY_TURN;
    UserDeck* deck = bEnemy ? playBoard->enemyDeck() : playBoard->playerDeck();
    // The pile learns of the shake before the alert goes out, so listeners find it already
    // recorded.
    if (deck && card) deck->Shake(card->number());
    PlayBoard::onAlertShake.Call(bEnemy ? playBoard->enemyHand() : playBoard->playerHand(), shaken);
}

void AIPlayManager::RecvSelectCardType(ICard* card) {
    Card* selecting = dynamic_cast<Card*>(card);
    if (!selecting || !selecting->isTypeSelecting()) return;
    const UserDeck* deck = PlayBoard::currentPlayer().deck();
    if (!deck) return;
    // Setting the kind releases the capture that waits for it.
    selecting->SetType(ChoiceCardType(*deck));
}

std::optional<AIPlayManager::BaseMoneyLists> AIPlayManager::LoadBaseMoneyLists(const std::string& path) {
    std::optional<BaseMoneyLists> lists = engine::LoadJsonResource<BaseMoneyLists>(path, "AIPlayManager");
    if (!lists) return std::nullopt;
    auto local = RandomBaseMoney::CheckedEntries(lists->m_randBaseMoney, path, "m_randBaseMoney");
    auto over =
        RandomBaseMoney::CheckedEntries(lists->m_randBaseMoneyOverLevel, path, "m_randBaseMoneyOverLevel");
    // Both lists or neither: one that fails its check discards the other too.
    if (!local || !over) return std::nullopt;
    return BaseMoneyLists{*local, *over};
}

void AIPlayManager::OnAwake() {
    PlayManager::OnAwake();
    // A local list set before waking is kept, and the file is then not read for the over-level
    // list either.
    if (m_randBaseMoney) return;
    if (const std::optional<BaseMoneyLists> lists = LoadBaseMoneyLists()) {
        m_randBaseMoney.emplace(lists->m_randBaseMoney);
        m_randBaseMoneyOverLevel = RandomBaseMoney(lists->m_randBaseMoneyOverLevel);
    } else {
        RefuseGames("the opponent bankrolls " + DataFilePath(BASE_MONEY_PATH) + " are missing or unreadable");
    }
}

// No level gives 0. With the default of 100, level 1 at a bet of 50 gives 5000; level 2 at the
// same bet with a pick of 120 gives 6000.
std::int64_t AIPlayManager::GetBaseMoney(const Level* newLevel) {
    if (!newLevel) return 0;
    std::int64_t multiplier = m_iDefaultMoneyMultiplier;
    if (newLevel->no() > 1)
        multiplier =
            newLevel->isOverMaxLevel() ? m_randBaseMoneyOverLevel.PickValue() : iRandBaseMoneyMultiplier();
    return Saturating::Multiply(multiplier, newLevel->betMoney());
}

std::int64_t AIPlayManager::iRandBaseMoneyMultiplier() {
    if (!m_randBaseMoney) {
        std::optional<RandomBaseMoney> remote = GostopServiceManager::GetRandomBaseMoney();
        // 0 stands for a missing remote list, so that case and a pick below 1 both end at the
        // default.
        const int pick = remote ? remote->PickValue() : 0;
        if (pick >= 1) return pick;
    } else if (const int pick = m_randBaseMoney->PickValue(); pick > 0) {
        return pick;
    }
    return m_iDefaultMoneyMultiplier;
}

void AIPlayManager::LevelUp(const std::shared_ptr<const Level>& newLevel, std::int64_t newEnemyMoney,
                            const Zendra::EventEx::On<>& onConfirm) {
    if (!newLevel) {
        // The money is set before `onConfirm` runs, because the confirmation may start the next
        // game at once.
        enemyMoney().setValue(newEnemyMoney);
        onConfirm();
        return;
    }
    // Read before SetNewEnemy, so that the event can name the level held before the change.
    const int preLevel = userLevel().Value();
    SetNewEnemy(newLevel, newEnemyMoney);
    RecordSave::ReportScore(services::LeaderboardIds::TOP_LEVEL, newLevel->no());
    onChangedLevel.Call(Level::GetLevelNoLimit(preLevel), newLevel, onConfirm);
}

void AIPlayManager::RecvFinishGame() {
    if (enemyMoney().Value() > 0) {
        ProcReadyGame();
        return;
    }
    const int level = userLevel().Value();
    const std::shared_ptr<const Level> next = Level::GetLevelNoLimit(level + 1);
    // With no next level the refill is worked out from the current one.
    const std::int64_t money = next ? GetBaseMoney(next.get()) : GetBaseMoney(Level::GetLevel(level).get());
    LevelUp(next, money, Zendra::EventEx::On<>(this, &AIPlayManager::ProcReadyGame));
    // With the settlement's save of the next hand (or the save at the exit), not one of its own.
    Zendra::CloudStore::CloudManager::SaveCloudWithNextSave();
}

}  // namespace Moonfield

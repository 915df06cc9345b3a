/*
 * Keeps one seat's captured cards, score and go, shake and bomb counts, and works out what a win
 * pays. Start gathers the card groups and their scorers from the entity tree; whenever a scorer
 * reports new results, the pile sums the scorers again into its observable score. CheckGoStop
 * compares that score with the one at the last go, and GoGame or StopGame carries out the choice.
 * Money, hand and opposing pile come from the subclass.
 */
#include "game/scoring/UserDeck.h"

#include <functional>

#include "engine/Entity.h"
#include "game/board/CardGroup.h"
#include "game/board/UserHand.h"
#include "game/cards/CardExtension.h"
#include "game/defines/Defines.h"
#include "game/play/PlayManager.h"
#include "game/scoring/Calculator.h"
#include "game/scoring/CalculatorDeck.h"
#include "game/scoring/CombiInfoExtension.h"
#include "game/scoring/Saturating.h"

namespace Moonfield {

namespace {

// How many of a shaken month the computer's pile shows of its hand.
constexpr int MAX_OPEN_SHAKE_CARDS = 3;

// Adds the entity's own components before its children's, depth first. Lookups that return the
// first match, such as GetGroup, depend on this order.
template <class T>
void CollectInHierarchy(engine::Entity* entity, std::vector<engine::Ref<T>>& found) {
    if (!entity) return;
    for (T* component : entity->GetComponents<T>()) found.emplace_back(component);
    for (engine::Entity* child : entity->children()) CollectInHierarchy(child, found);
}

}  // namespace

// Each go adds one point on top of the card score.
int UserDeck::totalScore() const {
    return m_iScore.Value() + m_iGoCount.Value();
}

// Compares the card score without the go points, so a go can't qualify the seat for the next
// choice by itself. After a go at 7 points the total is 8, but the card score must still reach 8
// before the seat may choose again.
bool UserDeck::isEnoughScore() const {
    return m_iScore.Value() >= Defines::Score::STOPPABLE && m_iScore.Value() > m_iGoScore;
}

std::int64_t UserDeck::bakMultiplier() const {
    std::int64_t product = 1;
    for (const engine::Ref<Calculator>& calculator : m_lstCalculators)
        if (calculator) product = Saturating::Multiply(product, calculator->bakMultiplier());
    return product;
}

// The first two goes multiply nothing, then each one doubles: 3 goes give 2, 4 give 4, 5 give 8.
std::int64_t UserDeck::CalcGoMultiplier(int iGoCount) {
    return iGoCount <= 2 ? 1 : Saturating::Pow2(iGoCount - 2);
}

std::int64_t UserDeck::CalcShakeMultiplier(int iShakeCount) {
    return Saturating::Pow2(iShakeCount);
}

// Multiplies the winner's go and shake factors by the loser's penalties, which are held by the
// loser's own pile. With factors of 2 for go, 2 for shake and 2 for penalties, and a loser who had
// called go, the multiplier is 16. Both outputs are 0 if either pile is null, so the payout is 0
// too.
void UserDeck::CalcScore(const UserDeck* userDeck, const UserDeck* otherDeck, int& iScore,
                         std::int64_t& iMultiply) {
    iScore = 0;
    iMultiply = 0;
    if (!userDeck || !otherDeck) return;
    iScore = userDeck->totalScore();
    iMultiply = Saturating::Multiply(userDeck->scoreMultiplierGo(), userDeck->scoreMultiplierShake());
    iMultiply = Saturating::Multiply(iMultiply, otherDeck->bakMultiplier());
    // The loser had called go.
    if (otherDeck->goCountValue() > 0) iMultiply = Saturating::Multiply(iMultiply, 2);
}

std::int64_t UserDeck::CalcScore(const UserDeck* userDeck, const UserDeck* otherDeck) {
    int iScore = 0;
    std::int64_t iMultiply = 0;
    CalcScore(userDeck, otherDeck, iScore, iMultiply);
    return Saturating::Multiply(iScore, iMultiply);
}

int UserDeck::GetCardNoCount(int iNumber) const {
    int count = 0;
    for (const engine::Ref<CardGroup>& group : m_lstGroups)
        if (group) count += group->GetCardNoCount(iNumber);
    return count;
}

// Matches by ID, so a different card object with the same ID counts as contained.
bool UserDeck::IsCardContains(const ICard* card) const {
    return card && IsCardIDContains(card->ID());
}

bool UserDeck::IsCardIDContains(int iID) const {
    for (const engine::Ref<CardGroup>& group : m_lstGroups)
        if (group && group->ContainsCardID(iID)) return true;
    return false;
}

CardGroup* UserDeck::GetGroup(Card::TYPE newType) const {
    for (const engine::Ref<CardGroup>& group : m_lstGroups)
        if (group && group->IsGroupType(newType)) return group.get();
    return nullptr;
}

engine::Routine UserDeck::CoRecvCard(Card* newCard, float fDuration) {
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine frame; captures would die with the temporary lambda while the routine was still
    // suspended.
    return [](engine::Ref<UserDeck> self, engine::Ref<Card> card, float fDuration) -> engine::Routine {
        if (!self || !card) co_return;
        card->PlayMoveSound();
        CardGroup* group = self->GetGroup(card->type());
        if (!group) co_return;
        // Stepped here rather than yielded: the card's sequence host ignores what a routine yields.
        co_await group->CoSetCard(card.get(), fDuration);
        // Tested again because the pile may have gone while the card was moving. Listeners are
        // called after the group has taken the card.
        if (self) onRecvCard.Call(self.get());
    }(this, newCard, fDuration);
}

void UserDeck::ClearCards() {
    for (const engine::Ref<CardGroup>& group : m_lstGroups)
        if (group) group->ClearCards();
}

std::vector<Card*> UserDeck::GetPeeCards(int iPeeScore) const {
    CardGroup* group = GetGroup(Card::TYPE::PEE_A);
    if (!group) return {};
    // Held in a local because GetPeeCard takes the address of a list.
    const std::vector<Card*> cards = group->cards();
    return CardExtension::GetPeeCard(&cards, iPeeScore);
}

CombiInfoPtr UserDeck::GetCombiInfo(const std::string& szName) const {
    for (const engine::Ref<Calculator>& calculator : m_lstCalculators)
        if (calculator)
            if (CombiInfoPtr info = calculator->GetCombiInfo(szName)) return info;
    return m_calcDeck ? m_calcDeck->GetCombiInfo(szName) : nullptr;
}

// Same search order as GetCombiInfo, group scorers first and then the pile-level one, but the
// pointer carries no ownership: use it at once and don't keep it across a re-score.
const CombiInfo* UserDeck::FindCombiInfo(const std::string& szName) const {
    for (const engine::Ref<Calculator>& calculator : m_lstCalculators)
        if (calculator)
            if (const CombiInfo* info = CombiInfoExtension::FindInfo(calculator->combiInfos(), szName))
                return info;
    return m_calcDeck ? CombiInfoExtension::FindInfo(m_calcDeck->combiInfos(), szName) : nullptr;
}

CombiInfoList UserDeck::GetCombiInfos() const {
    CombiInfoList infos;
    for (const engine::Ref<Calculator>& calculator : m_lstCalculators)
        if (calculator)
            infos.insert(infos.end(), calculator->combiInfos().begin(), calculator->combiInfos().end());
    if (m_calcDeck)
        infos.insert(infos.end(), m_calcDeck->combiInfos().begin(), m_calcDeck->combiInfos().end());
    return infos;
}

// Points at the pile-level scorer's live list rather than a copy as in GetCombiInfos, so its
// contents follow later checks.
const CombiInfoList* UserDeck::GetDeckCombiInfos() const {
    return m_calcDeck ? &m_calcDeck->combiInfos() : nullptr;
}

// Asks the group scorers alone; a result held just by the pile-level scorer belongs to no single
// group and gives null.
CardGroup* UserDeck::GetGroupOfCombi(const ICombination* combination) const {
    if (!combination) return nullptr;
    for (const engine::Ref<Calculator>& calculator : m_lstCalculators)
        if (calculator && calculator->GetCombiInfo(combination->name())) return calculator->group();
    return nullptr;
}

Calculator* UserDeck::GetCalculator(Card::TYPE newType) const {
    for (const engine::Ref<Calculator>& calculator : m_lstCalculators)
        if (calculator && calculator->group() && calculator->group()->IsGroupType(newType))
            return calculator.get();
    return nullptr;
}

const std::vector<CardGroup*> UserDeck::groups() const {
    std::vector<CardGroup*> result;
    for (const engine::Ref<CardGroup>& group : m_lstGroups)
        if (group) result.push_back(group.get());
    return result;
}

const std::vector<Calculator*> UserDeck::calculators() const {
    std::vector<Calculator*> result;
    for (const engine::Ref<Calculator>& calculator : m_lstCalculators)
        if (calculator) result.push_back(calculator.get());
    return result;
}

void UserDeck::InitDeck() {
    m_iScore.setValue(0);
    m_iGoCount.setValue(0);
    m_iShakeCount = 0;
    m_iBombCount = 0;
    // Comes after both counts are zeroed, just as Shake and Bomb refresh after raising theirs.
    RefreshTotalShake();
    m_iShitCount.setValue(0);
    m_iGoScore = 0;
    m_bWaitGoStop = false;
    m_lstShakedNumber.clear();
    ClearCards();
    for (const engine::Ref<Calculator>& calculator : m_lstCalculators)
        if (calculator) calculator->ClearCombies();
    if (m_calcDeck) m_calcDeck->ClearCombies();
}

// Sets the money as well; InitDeck alone clears the round's state and leaves the money as it is.
void UserDeck::Initialize(std::int64_t iMoney) {
    money().setValue(iMoney);
    InitDeck();
}

void UserDeck::UpdateScore() {
    int sum = m_calcDeck ? m_calcDeck->score() : 0;
    for (const engine::Ref<Calculator>& calculator : m_lstCalculators)
        if (calculator) sum += calculator->score();
    // Most re-scores leave the sum as it was: the observable is not taken for a set that changes nothing.
    if (m_iScore.Value() != sum) m_iScore.setValue(sum);
}

// A first-round find opens the go-or-stop choice whatever the score is.
void UserDeck::CheckRound(PlayBoard* board) {
    if (m_calcDeck && m_calcDeck->OnStartRound(board)) m_bWaitGoStop = true;
}

// The flag is raised here but not lowered: a choice opened by CheckRound stays open until GoGame
// or InitDeck clears it.
bool UserDeck::CheckGoStop() {
    UpdateScore();
    if (isEnoughScore()) m_bWaitGoStop = true;
    return m_bWaitGoStop;
}

// Playing on after a first-round find just closes the choice. A normal go also records the card
// score that the next choice must beat, and counts towards points and multiplier.
void UserDeck::GoGame(bool bChongTong) {
    m_bWaitGoStop = false;
    if (bChongTong) return;
    m_iGoScore = m_iScore.Value();
    m_iGoCount.setValue(m_iGoCount.Value() + 1);
}

// The first-round result enters the score only here, when the seat takes the win, so the sum has
// to be made again.
void UserDeck::StopGame(bool bChongTong) {
    if (bChongTong && m_calcDeck && m_calcDeck->ApplyRoundCombiInfo()) UpdateScore();
}

void UserDeck::Shake(int iNumber) {
    m_lstShakedNumber.push_back(iNumber);
    ++m_iShakeCount;
    RefreshTotalShake();
    UserHand* userHand = hand();
    // The player's own cards need no revealing, and the computer's are shown only if the setting
    // allows it. The count and the shaken month are already recorded by then.
    if (!userHand || isPlayer() || !PlayManager::isOpenShakeCard.Value()) return;
    int opened = 0;
    for (Card* card : userHand->cards()) {
        if (opened >= MAX_OPEN_SHAKE_CARDS) break;
        if (!card || card->number() != iNumber) continue;
        card->setIsOpened(true);
        card->SetEnemyShake(true);
        ++opened;
    }
}

void UserDeck::Bomb() {
    ++m_iBombCount;
    RefreshTotalShake();
}

bool UserDeck::IsShakedNumber(int iNumber) const {
    return std::find(m_lstShakedNumber.begin(), m_lstShakedNumber.end(), iNumber) != m_lstShakedNumber.end();
}

void UserDeck::Start() {
    m_calcDeck = GetComponent<CalculatorDeck>();
    // Cleared first, so a repeated Start doesn't list groups and scorers twice and double the
    // score.
    m_lstGroups.clear();
    m_lstCalculators.clear();
    CollectInHierarchy(entity(), m_lstGroups);
    CollectInHierarchy(entity(), m_lstCalculators);
    for (const engine::Ref<Calculator>& calculator : m_lstCalculators)
        calculator->onUpdatedCombiInfo.Add({this, &UserDeck::OnUpdatedCombiInfo});
}

// Removes the same object and method pair that Start added, so a scorer that outlives the pile
// doesn't call into it.
void UserDeck::OnDestroy() {
    for (const engine::Ref<Calculator>& calculator : m_lstCalculators)
        if (calculator) calculator->onUpdatedCombiInfo.Delete({this, &UserDeck::OnUpdatedCombiInfo});
}

void UserDeck::OnUpdatedCombiInfo(Calculator*) {
    UpdateScore();
}

}  // namespace Moonfield

/*
 * Turns card changes into a list of results and a score. A change in the group leads to a fresh
 * count of its cards, then to an evaluation of the rules into one shared scratch list, which
 * replaces the stored list only when it differs. Own and opponent-related results are stored
 * apart, so that a change on the opponent's side re-evaluates just the latter. Both are then
 * joined into the public list and announced through a static event, which is also how two opposing
 * scorers hear of each other.
 */
#include "game/scoring/Calculator.h"

#include <algorithm>

#include "game/board/CardGroup.h"
#include "game/scoring/CombiInfoExtension.h"
#include "game/scoring/Saturating.h"
#include "game/scoring/UserDeck.h"

namespace Moonfield {

namespace {

// Empties a list of results and keeps its room: results are rebuilt into it at once.
void Empty(std::optional<CombiInfoList>& list) {
    if (list)
        list->clear();
    else
        list.emplace();
}

bool HoldsName(const CombiInfoList& infos, const std::string& szName) {
    return std::any_of(infos.begin(), infos.end(),
                       [&szName](const CombiInfoPtr& info) { return info && info->name() == szName; });
}

}  // namespace

// Multiplies the multipliers of the bak results and passes over the others: two baks of 2 give 4,
// and a list without any gives 1.
std::int64_t ICalculator::BakMultiplierOf(const CombiInfoList& infos) {
    std::int64_t product = 1;
    for (const CombiInfoPtr& info : infos)
        if (auto* bak = dynamic_cast<const CombiBakInfo*>(info.get()))
            product = Saturating::Multiply(product, bak->bakMultiplier());
    return product;
}

void Calculator::SetCombinations(std::vector<CombinationPtr> lstCombinations,
                                 std::vector<CombinationPtr> lstEnemyRelatedCombinations) {
    m_lstCombinations = std::move(lstCombinations);
    m_lstEnemyRelatedCombinations = std::move(lstEnemyRelatedCombinations);
}

void Calculator::SetEnemy(CardGroup* enemyGroup, UserDeck* enemyDeck) {
    m_enemyGroup = enemyGroup;
    m_enemyGroupAddress = enemyGroup;
    m_enemyDeck = enemyDeck;
}

void Calculator::ClearCombies() {
    m_iScore = 0;
    m_lstCombiInfos.clear();
    Empty(m_lstCombiBySelf);
    Empty(m_lstCombiByEnemy);
    // The cards may have gone without a word (a pile's reset): count them afresh next time.
    m_tally.version = 0;
    // The cleared list is announced too, so an opposing scorer re-evaluates its rules against it;
    // onUpdatedCombiInfo is not raised here.
    onChangedCombiInfos.Call(this, m_lstCombiInfos, nullptr);
}

CombiInfoPtr Calculator::GetCombiInfo(const std::string& szName) const {
    return CombiInfoExtension::GetInfo(m_lstCombiInfos, szName);
}

std::optional<CardList> Calculator::cards() const {
    if (!m_group) return std::nullopt;
    return m_group->cards();
}

// A group set beforehand wins over the one on this entity. The events are static and shared by all
// scorers, so the flag records that this one has joined them and OnDestroy has something to
// remove.
void Calculator::Start() {
    if (!m_group) m_group = GetComponent<CardGroup>();
    m_groupAddress = m_group.get();
    CardGroup::onAddCard.Add({this, &Calculator::OnAddCard});
    CardGroup::onDelCard.Add({this, &Calculator::OnDelCard});
    onChangedCombiInfos.Add({this, &Calculator::OnChangedCombiInfos});
    m_bSubscribed = true;
}

void Calculator::OnDestroy() {
    if (!m_bSubscribed) return;
    CardGroup::onAddCard.Delete({this, &Calculator::OnAddCard});
    CardGroup::onDelCard.Delete({this, &Calculator::OnDelCard});
    onChangedCombiInfos.Delete({this, &Calculator::OnChangedCombiInfos});
    m_bSubscribed = false;
}

// Version 0 marks a tally that must be redone whatever the change count says; otherwise an
// unchanged group keeps its last count, which lets several triggers share one pass over the cards.
void Calculator::CountCards() {
    if (m_tally.version != 0 && m_countedChanges == m_group->changes()) return;
    m_countedChanges = m_group->changes();
    m_cards.clear();
    for (const engine::Ref<Card>& held : m_group->heldCards())
        if (Card* card = held.get()) m_cards.push_back(card);
    m_tally.Count(&m_cards);
}

void Calculator::CheckCombinations(const std::vector<CombinationPtr>& lstCombinations, UserDeck* enemyDeck) {
    m_scratch.clear();
    for (const CombinationPtr& combination : lstCombinations) {
        if (!combination) continue;
        CombiInfoPtr info = combination->Evaluate(m_tally, enemyDeck);
        if (!info) continue;
        // A rule hands out its last result again while it says the same: held already, under its name.
        const bool held =
            std::find(m_lstCombiInfos.begin(), m_lstCombiInfos.end(), info) != m_lstCombiInfos.end();
        // Newness goes by name against the joined list, which still holds the results from before
        // this evaluation. A result that merely changes its figures under the same name is
        // therefore not announced as new.
        if (!held && !HoldsName(m_lstCombiInfos, info->name())) onAddNewCombi.Call(this, info);
        m_scratch.push_back(std::move(info));
    }
}

// Compares in two steps: first the same objects in the same order, then, for lists of equal
// length, a lookup of each old result among the new ones regardless of position. Old {A, B}
// against new {B, A} thus counts as unchanged and the old list stays.
bool Calculator::RefreshCombiInfos(OptionalList& old) {
    if (!old) {
        old.emplace().swap(m_scratch);
        return true;
    }
    if (old->size() == m_scratch.size()) {
        // Rules hand out their last results again while they say the same: most re-scores end here.
        if (std::equal(old->begin(), old->end(), m_scratch.begin())) return false;
        const bool same = std::all_of(old->begin(), old->end(), [this](const CombiInfoPtr& info) {
            return CombiInfoExtension::IsContainEqualInfo(m_scratch, info.get());
        });
        if (same) return false;
    }
    // Swapping hands the old list's storage to the scratch list, which is cleared before its next
    // use.
    old->swap(m_scratch);
    return true;
}

// Rebuilds the joined list, own results first, and sums the score from zero: results of 3 and 5
// points give 8. Both events come after the loop, so listeners find the list and the score
// complete. An opposing scorer may re-score and announce in reply; the exchange ends once
// RefreshCombiInfos sees no difference.
void Calculator::UpdateCombiInfos(Card* card) {
    m_iScore = 0;
    m_lstCombiInfos.clear();
    for (const OptionalList* list : {&m_lstCombiBySelf, &m_lstCombiByEnemy}) {
        if (!*list) continue;
        for (const CombiInfoPtr& info : **list) {
            if (!info) continue;
            m_lstCombiInfos.push_back(info);
            m_iScore += info->score();
        }
    }
    onUpdatedCombiInfo.Call(this);
    onChangedCombiInfos.Call(this, m_lstCombiInfos, card);
}

void Calculator::OnAddCard(CardGroup* newGroup, Card* newCard) {
    if (!m_group || m_group.get() != newGroup) return;
    CountCards();
    CheckCombinations(m_lstCombinations, nullptr);
    // Each refresh must follow its own check, because the next check clears the scratch list. The
    // two outcomes are kept in variables so that a change in the first list does not skip the
    // second.
    const bool bySelf = RefreshCombiInfos(m_lstCombiBySelf);
    CheckCombinations(m_lstEnemyRelatedCombinations, m_enemyDeck.get());
    const bool byEnemy = RefreshCombiInfos(m_lstCombiByEnemy);
    if (bySelf || byEnemy) UpdateCombiInfos(newCard);
}

void Calculator::OnDelCard(CardGroup* newGroup, Card*) {
    OnAddCard(newGroup, nullptr);
}

void Calculator::OnChangedCombiInfos(Calculator* newCalculator, const CombiInfoList&, Card*) {
    // Every scorer hears every change: the addresses sort out the other scorers before any lookup.
    if (!newCalculator || newCalculator->m_groupAddress != m_enemyGroupAddress) return;
    // The addresses may be stale or both null, so the live references decide: two scorers without
    // groups pass the first test and stop here.
    if (!m_group || !newCalculator || !m_enemyGroup || newCalculator->group() != m_enemyGroup.get()) return;
    CountCards();
    CheckCombinations(m_lstEnemyRelatedCombinations, m_enemyDeck.get());
    if (RefreshCombiInfos(m_lstCombiByEnemy)) UpdateCombiInfos(nullptr);
}

}  // namespace Moonfield

#include "game/scoring/Calculator.h"

#include <algorithm>

#include "game/board/CardGroup.h"
#include "game/scoring/CombiInfoExtension.h"
#include "game/scoring/Saturating.h"
#include "game/scoring/UserDeck.h"

namespace Moonfield {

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
    m_enemyDeck = enemyDeck;
}

void Calculator::ClearCombies() {
    m_iScore = 0;
    m_lstCombiInfos.clear();
    m_lstCombiBySelf = CombiInfoList();
    m_lstCombiByEnemy = CombiInfoList();
    onChangedCombiInfos.Call(this, m_lstCombiInfos, nullptr);
}

CombiInfoPtr Calculator::GetCombiInfo(const std::string& szName) const {
    return CombiInfoExtension::GetInfo(m_lstCombiInfos, szName);
}

std::optional<CardList> Calculator::cards() const {
    if (!m_group) return std::nullopt;
    return m_group->cards();
}

void Calculator::Start() {
    if (!m_group) m_group = GetComponent<CardGroup>();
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

Calculator::OptionalList Calculator::CheckCombinations(const std::vector<CombinationPtr>& lstCombinations,
                                                       const CardList* cards, UserDeck* enemyDeck) {
    if (!cards) return std::nullopt;
    CombiInfoList results;
    results.reserve(lstCombinations.size());
    for (const CombinationPtr& combination : lstCombinations) {
        if (!combination) continue;
        CombiInfoPtr info = combination->GetCombiInfo(cards, enemyDeck);
        if (!info) continue;
        // A rule hands out its last result again while it says the same: held already, under its name.
        const bool held =
            std::find(m_lstCombiInfos.begin(), m_lstCombiInfos.end(), info) != m_lstCombiInfos.end();
        if (!held && !GetCombiInfo(info->name())) onAddNewCombi.Call(this, info);
        results.push_back(std::move(info));
    }
    return results;
}

bool Calculator::RefreshCombiInfos(OptionalList& old, OptionalList&& next) {
    if (!old) {
        if (!next) return false;
        old = std::move(next);
        return true;
    }
    if (!next) {
        if (old->empty()) return false;
        old->clear();
        return true;
    }
    if (old->size() == next->size()) {
        const bool same = std::all_of(old->begin(), old->end(), [&next](const CombiInfoPtr& info) {
            return CombiInfoExtension::IsContainEqualInfo(*next, info.get());
        });
        if (same) return false;
    }
    old = std::move(next);
    return true;
}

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
    const CardList groupCards = m_group->cards();
    const bool bySelf =
        RefreshCombiInfos(m_lstCombiBySelf, CheckCombinations(m_lstCombinations, &groupCards, nullptr));
    const bool byEnemy = RefreshCombiInfos(
        m_lstCombiByEnemy, CheckCombinations(m_lstEnemyRelatedCombinations, &groupCards, m_enemyDeck.get()));
    if (bySelf || byEnemy) UpdateCombiInfos(newCard);
}

void Calculator::OnDelCard(CardGroup* newGroup, Card*) {
    OnAddCard(newGroup, nullptr);
}

void Calculator::OnChangedCombiInfos(Calculator* newCalculator, const CombiInfoList&, Card*) {
    if (!m_group || !newCalculator || !m_enemyGroup || newCalculator->group() != m_enemyGroup.get()) return;
    const CardList groupCards = m_group->cards();
    if (RefreshCombiInfos(m_lstCombiByEnemy,
                          CheckCombinations(m_lstEnemyRelatedCombinations, &groupCards, m_enemyDeck.get())))
        UpdateCombiInfos(nullptr);
}

}  // namespace Moonfield

/*
 * Turns the JSON layout of the captured piles into resolved rules, and those into two linked
 * entity trees. Load fetches the text and hands it to Parse, which looks up every kind and rule
 * name and gives up the whole layout at the first problem it finds. Build then makes one root per
 * seat with a child per group, and links the seats last, because each side's scorers point into
 * the other tree. Groups are paired by position alone, so both trees must keep the order of
 * m_lstGroups.
 */
#include "game/scoring/UserDeckLayout.h"

#include <algorithm>

#include "core/log/DebugEmpty.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/io/Resources.h"
#include "engine/text/JsonRecord.h"
#include "game/board/CardGroup.h"
#include "game/scoring/Calculator.h"
#include "game/scoring/CalculatorDeck.h"
#include "game/scoring/CombiRound.h"
#include "game/scoring/EnemyDeck.h"
#include "game/scoring/PlayerDeck.h"

namespace Moonfield {

namespace {

// Keeps kinds and rules as the plain names from the table. Parse resolves them afterwards, so an
// unknown one can still be quoted in the log.
struct GroupRecord {
    std::string m_szName;
    std::vector<std::string> m_lstCardType;
    std::vector<std::string> m_lstCombinations;
    std::vector<std::string> m_lstEnemyRelatedCombinations;
};
JSON_FIELDS(GroupRecord, m_szName, m_lstCardType, m_lstCombinations, m_lstEnemyRelatedCombinations)

struct LayoutRecord {
    std::vector<GroupRecord> m_lstGroups;
    std::string m_szPlayerRound;
    std::string m_szEnemyRound;
};
JSON_FIELDS(LayoutRecord, m_lstGroups, m_szPlayerRound, m_szEnemyRound)

bool Fail(const std::string& source, const std::string& what, const std::string& name) {
    Zendra::Debug::LogErrorFormat("UserDeckLayout: '{0}' names the unknown {1} '{2}'", source, what, name);
    // Always false, so ReadRules can return the call directly, while Parse drops the value with a
    // comma expression and returns nullopt.
    return false;
}

// Appends the rules in the order of their names and stops at the first unknown one. The list may
// then be partly filled, so the caller must discard it on false.
bool ReadRules(const CombinationTable& table, const std::vector<std::string>& names,
               std::vector<CombinationPtr>& rules, const std::string& source) {
    for (const std::string& name : names) {
        CombinationPtr rule = table.Get(name);
        if (!rule) return Fail(source, "rule", name);
        rules.push_back(std::move(rule));
    }
    return true;
}

// Both seats go through this with the same layout, which gives their roots the same children in
// the same order, as LinkEnemy needs. The deck component is added last, once the pile-level scorer
// and all the groups are in place.
template <class TDeck>
TDeck* BuildDeck(const UserDeckLayout& layout, const std::string& name, engine::Entity* parent,
                 const std::shared_ptr<CombiRound>& round) {
    engine::Entity* root = engine::Entity::Create(name, parent);
    root->AddComponent<CalculatorDeck>()->SetCombiRound(round);
    for (const UserDeckLayout::Group& group : layout.m_lstGroups) {
        // A rectangle, so that a screen can lay the group's cards out in it.
        engine::Entity* child = engine::RectTransform::CreateEntity(group.m_szName, root);
        child->AddComponent<CardGroup>()->setCardTypes(group.m_lstCardType);
        child->AddComponent<Calculator>()->SetCombinations(group.m_lstCombinations,
                                                           group.m_lstEnemyRelatedCombinations);
    }
    return root->AddComponent<TDeck>();
}

// Adds an entry for every child, whatever GetComponent finds, so that an index here is also the
// child's position under the root.
std::vector<CardGroup*> GroupsOf(const engine::Component* deck) {
    std::vector<CardGroup*> groups;
    for (engine::Entity* child : deck->entity()->children())
        groups.push_back(child->GetComponent<CardGroup>());
    return groups;
}

// Pairs by position: the deck's third child has index 2 and gets enemyGroups[2]. A scorer with no
// counterpart gets a null group but still the enemy pile.
void LinkEnemy(UserDeck* deck, UserDeck* enemy) {
    const std::vector<CardGroup*> enemyGroups = GroupsOf(enemy);
    std::size_t index = 0;
    for (engine::Entity* child : deck->entity()->children()) {
        if (auto* calculator = child->GetComponent<Calculator>())
            calculator->SetEnemy(index < enemyGroups.size() ? enemyGroups[index] : nullptr, enemy);
        // Advances for children without a scorer too; otherwise every later group would be paired
        // with the wrong one.
        ++index;
    }
}

}  // namespace

std::optional<UserDeckLayout> UserDeckLayout::Load(const CombinationTable& table, const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        Zendra::Debug::LogErrorFormat("UserDeckLayout: table '{0}' is missing", path);
        return std::nullopt;
    }
    return Parse(table, *text, path);
}

std::optional<UserDeckLayout> UserDeckLayout::Parse(const CombinationTable& table, const std::string& text,
                                                    const std::string& source) {
    std::string error;
    std::optional<LayoutRecord> record = engine::JsonRecord::FromJson<LayoutRecord>(text, &error);
    if (!record) {
        Zendra::Debug::LogErrorFormat("UserDeckLayout: table '{0}' is malformed: {1}", source, error);
        return std::nullopt;
    }
    UserDeckLayout layout;
    for (const GroupRecord& entry : record->m_lstGroups) {
        Group group{entry.m_szName, {}, {}, {}};
        for (const std::string& kind : entry.m_lstCardType) {
            std::optional<Card::TYPE> type = ICard::ParseType(kind);
            if (!type) return Fail(source, "card kind", kind), std::nullopt;
            group.m_lstCardType.push_back(*type);
        }
        // The second list is read only if the first resolved, so a bad group logs one error.
        if (!ReadRules(table, entry.m_lstCombinations, group.m_lstCombinations, source) ||
            !ReadRules(table, entry.m_lstEnemyRelatedCombinations, group.m_lstEnemyRelatedCombinations,
                       source))
            return std::nullopt;
        layout.m_lstGroups.push_back(std::move(group));
    }
    // A captured card lands in the group of its kind: each kind has exactly one.
    for (int kind = 0; kind <= static_cast<int>(Card::TYPE::PEE_DOUBLE); ++kind) {
        // The loop runs over the raw values from 0 to PEE_DOUBLE, so a kind declared after
        // PEE_DOUBLE would not be checked here.
        const auto type = static_cast<Card::TYPE>(kind);
        const auto groups =
            std::count_if(layout.m_lstGroups.begin(), layout.m_lstGroups.end(), [type](const Group& g) {
                return std::find(g.m_lstCardType.begin(), g.m_lstCardType.end(), type) !=
                       g.m_lstCardType.end();
            });
        // The count is of groups, not of mentions: a kind listed twice within one group still
        // counts 1 and passes, while a kind in no group (0) or in two groups (2) rejects the
        // layout.
        if (groups != 1) {
            Zendra::Debug::LogErrorFormat(
                "UserDeckLayout: '{0}' puts the card kind {1} in {2} groups, not one", source, kind,
                static_cast<int>(groups));
            return std::nullopt;
        }
    }
    for (auto [name, round] : {std::pair{&record->m_szPlayerRound, &layout.m_playerRound},
                               std::pair{&record->m_szEnemyRound, &layout.m_enemyRound}}) {
        *round = table.Get<CombiRound>(*name);
        if (!*round) return Fail(source, "first-round rule", *name), std::nullopt;
    }
    return layout;
}

UserDeckLayout::Decks UserDeckLayout::Build(engine::Entity* playerParent, engine::Entity* enemyParent) const {
    Decks decks;
    decks.player = BuildDeck<PlayerDeck>(*this, "PlayerDeck", playerParent, m_playerRound);
    decks.enemy = BuildDeck<EnemyDeck>(*this, "EnemyDeck", enemyParent, m_enemyRound);
    // Each call sets one direction only, so both are needed.
    LinkEnemy(decks.player, decks.enemy);
    LinkEnemy(decks.enemy, decks.player);
    return decks;
}

}  // namespace Moonfield

/*
 * Loads the card tables and the floor layout and checks what they yield, first as shipped and then
 * damaged. A load gives either a complete deck or nothing, and a refused table leaves an error in
 * the log that names its file. The damage is done in a DataFolderCopy, which stands in for the
 * data folder while it lives, so it must outlast the Load calls meant to read it. The log is
 * cleared before each of those loads so that an earlier error cannot pass for the expected one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/board/FloorLayout.h"
#include "game/cards/CardBomb.h"
#include "game/cards/CardTemplates.h"
#include "tests/game/cards/CardFixture.h"
#include "tests/game/cards/DataFolderCopy.h"

using Moonfield::Card;
using Moonfield::CardTemplates;
using TYPE = Moonfield::ICard::TYPE;

namespace {

class CardTemplatesTest : public game_testing::CardTest {};

TEST_F(CardTemplatesTest, ShippedTablesGiveTheFortyEightCardsAndTheBonusCards) {
    ASSERT_TRUE(templates);
    ASSERT_EQ(templates->m_lstCardTemplates.size(), 48u);
    // The list's size cannot reveal a card entered twice, so the IDs are gathered in a set that
    // must also reach 48.
    std::set<int> ids;
    std::map<TYPE, int> kinds;
    std::map<int, int> perMonth;
    std::set<int> brightMonths;
    for (const auto& card : templates->m_lstCardTemplates) {
        ids.insert(card->ID());
        ++kinds[card->type()];
        ++perMonth[card->number()];
        if (card->type() == TYPE::GWANG) brightMonths.insert(card->number());
        const bool junk =
            card->type() == TYPE::PEE_A || card->type() == TYPE::PEE_B || card->type() == TYPE::PEE_DOUBLE;
        // The month-9 animal counts as double junk once taken as such.
        if (card->ID() == 901)
            EXPECT_EQ(card->peeScore(), 2);
        else if (card->type() == TYPE::PEE_DOUBLE)
            EXPECT_EQ(card->peeScore(), 2) << card->ID();
        else
            EXPECT_EQ(card->peeScore(), junk ? 1 : 0) << card->ID();
    }
    EXPECT_EQ(ids.size(), 48u);
    // The kinds add up to the full deck: 5 + 9 + 10 + 24 = 48. The 24 covers the three junk kinds
    // together, two of them double. The months give the same total, 12 times 4.
    EXPECT_EQ(kinds[TYPE::GWANG], 5);
    EXPECT_EQ(kinds[TYPE::MUNG], 9);
    EXPECT_EQ(kinds[TYPE::DDEE], 10);
    EXPECT_EQ(kinds[TYPE::PEE_DOUBLE], 2);
    EXPECT_EQ(kinds[TYPE::PEE_A] + kinds[TYPE::PEE_B] + kinds[TYPE::PEE_DOUBLE], 24);
    EXPECT_EQ(brightMonths, (std::set<int>{1, 3, 8, 11, 12}));
    for (int month = 1; month <= 12; ++month) EXPECT_EQ(perMonth[month], 4) << month;
    EXPECT_TRUE(ids.count(1105) && ids.count(1205));

    ASSERT_EQ(templates->m_lstBonusCardTemplates.size(), 3u);
    std::set<int> bonusIds;
    for (const auto& bonus : templates->m_lstBonusCardTemplates) {
        EXPECT_EQ(bonus->number(), Moonfield::Defines::Card::Number::JOKER);
        EXPECT_GE(bonus->peeScore(), 2);
        bonusIds.insert(bonus->ID());
    }
    EXPECT_EQ(bonusIds.size(), 3u);
    EXPECT_FALSE(ids.count(*bonusIds.begin()));
    ASSERT_TRUE(templates->m_templateBombCard);
    EXPECT_EQ(templates->m_templateBombCard->number(), Moonfield::Defines::Card::Number::BOMB);
}

TEST_F(CardTemplatesTest, TemplatesMakeCardsWithTheirIdentityAndParts) {
    // The card is made from its template, so ID, junk value, picture and parts must all have been
    // carried over from the table to the new entity.
    Card* card = MakeCard(1105);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ID(), 1105);
    EXPECT_EQ(card->peeScore(), 2);
    EXPECT_FALSE(card->sprite().empty());
    EXPECT_NE(card->backImage(), nullptr);
    EXPECT_NE(card->animator(), nullptr);
    ASSERT_NE(card->rectTransform(), nullptr);
    EXPECT_GT(card->rectTransform()->rect().width, 0);

    engine::Entity* bomb = engine.Instantiate(templates->m_templateBombCard->templateName());
    ASSERT_NE(bomb, nullptr);
    EXPECT_NE(bomb->GetComponent<Moonfield::CardBomb>(), nullptr);
}

TEST_F(CardTemplatesTest, MissingOrMalformedTablesGiveNone) {
    // A table that cannot be used gives an empty result, not an exception, so callers have to test
    // what Load returns.
    EXPECT_FALSE(CardTemplates::Load("game/no_such_table.json"));
    EXPECT_FALSE(CardTemplates::Load("StringTable.csv"));
}

// A shipped table changed by one edit: each is refused, with an error naming its file.
TEST_F(CardTemplatesTest, ATableThatIsNotACompleteDeckIsRefusedNamingItsFile) {
    using Json = nlohmann::ordered_json;
    // The lowest int has no positive counterpart. A check that negated it, or took its absolute
    // value before comparing, would overflow.
    static constexpr int lowest = std::numeric_limits<int>::min();
    // One case makes one edit to one table. The bonus flag picks the table to edit and also the
    // file that the error has to name.
    struct Case {
        const char* name;
        bool bonus;  // the edit is to the bonus table
        std::function<void(Json&)> edit;
    };
    // Several edits keep other figures right so that one rule alone cannot catch them all. A
    // repeated card still leaves 48 entries, and a card moved to month 1 does too but gives that
    // month five. A card removed or added gives 47 or 49.
    const Case cases[] = {
        {"a month of the lowest int", false, [](Json& t) { t["m_lstCards"][5]["m_iNumber"] = lowest; }},
        {"a bonus month of the lowest int", true,
         [](Json& t) { t["m_lstBonusCards"][0]["m_iNumber"] = lowest; }},
        {"every month 0", false,
         [](Json& t) {
             for (Json& card : t["m_lstCards"]) card["m_iNumber"] = 0;
         }},
        {"a regular card of month 13", false, [](Json& t) { t["m_lstCards"][47]["m_iNumber"] = 13; }},
        {"a bonus card of a regular month", true, [](Json& t) { t["m_lstBonusCards"][0]["m_iNumber"] = 3; }},
        {"a bonus card numbered as the bomb", true,
         [](Json& t) { t["m_lstBonusCards"][1]["m_iNumber"] = 20; }},
        {"a bonus card of month 0", true, [](Json& t) { t["m_lstBonusCards"][1]["m_iNumber"] = 0; }},
        {"a bonus card twice", true, [](Json& t) { t["m_lstBonusCards"][1] = t["m_lstBonusCards"][0]; }},
        {"no bomb placeholder", false, [](Json& t) { t.erase("m_bombCard"); }},
        {"a placeholder of a month", false, [](Json& t) { t["m_bombCard"]["m_iNumber"] = 4; }},
        {"a misspelt kind", false, [](Json& t) { t["m_lstCards"][9]["m_eType"] = "GWAGN"; }},
        {"a card repeated", false, [](Json& t) { t["m_lstCards"][1] = t["m_lstCards"][0]; }},
        {"a card short", false, [](Json& t) { t["m_lstCards"].erase(t["m_lstCards"].begin() + 20); }},
        {"a card too many", false, [](Json& t) { t["m_lstCards"].push_back(t["m_lstCards"][0]); }},
        {"a month of five", false, [](Json& t) { t["m_lstCards"][4]["m_iNumber"] = 1; }},
        {"the largest junk value", false,
         [](Json& t) { t["m_lstCards"][2]["m_iPeeScore"] = std::numeric_limits<int>::max(); }},
        {"a negative junk value", true, [](Json& t) { t["m_lstBonusCards"][2]["m_iPeeScore"] = -1; }},
        {"a bright with a junk value", false, [](Json& t) { t["m_lstCards"][0]["m_iPeeScore"] = 1; }},
        {"no card size", false,
         [](Json& t) {
             // One side of 0 is enough for a refusal, even though the other is a usable 140.
             t["m_vCardSize"] = {{"x", 0}, {"y", 140}};
         }},
    };
    game_testing::DataFolderCopy data;
    // Both texts are read before the first write, because from then on the copy holds edited
    // tables.
    const std::string shippedCards = data.Shipped(CardTemplates::CARD_TABLE);
    const std::string shippedBonus = data.Shipped(CardTemplates::BONUS_CARD_TABLE);
    for (const Case& c : cases) {
        // Parsing the shipped text again keeps the edits of one case out of the next. Both files
        // are written each time, which also undoes damage that the previous case did to the other
        // table.
        Json cards = Json::parse(shippedCards);
        Json bonus = Json::parse(shippedBonus);
        c.edit(c.bonus ? bonus : cards);
        data.Write(CardTemplates::CARD_TABLE, cards.dump());
        data.Write(CardTemplates::BONUS_CARD_TABLE, bonus.dump());
        log.Clear();
        EXPECT_FALSE(CardTemplates::Load()) << c.name;
        const char* named = c.bonus ? CardTemplates::BONUS_CARD_TABLE : CardTemplates::CARD_TABLE;
        // The quotes around the name demand the whole file name, so a longer name that merely
        // contains it does not count.
        EXPECT_TRUE(log.Contains(std::string("'") + named + "'", engine::LogLevel::Error)) << c.name;
    }
}

TEST_F(CardTemplatesTest, TheLoaderNamesTheDamagedFile) {
    game_testing::DataFolderCopy data;
    const std::string shipped = data.Shipped(CardTemplates::CARD_TABLE);
    // Half of the text breaks off inside the JSON, so this fails while parsing and not on a rule
    // of the deck.
    data.Write(CardTemplates::CARD_TABLE, shipped.substr(0, shipped.size() / 2));
    log.Clear();
    EXPECT_FALSE(CardTemplates::Load());
    EXPECT_TRUE(log.Contains(CardTemplates::CARD_TABLE, engine::LogLevel::Error));
    // The first table is made whole again so that the second failure can come from the bonus table
    // alone. A folder under that name exists but cannot be read as a file.
    data.Write(CardTemplates::CARD_TABLE, shipped);
    data.MakeFolder(CardTemplates::BONUS_CARD_TABLE);
    log.Clear();
    EXPECT_FALSE(CardTemplates::Load());
    EXPECT_TRUE(log.Contains(CardTemplates::BONUS_CARD_TABLE, engine::LogLevel::Error));
}

TEST_F(CardTemplatesTest, ShippedFloorLayoutHasRegularAndTemporarySpaces) {
    engine::Entity* floor = engine::Entity::Create("Floor");
    const std::vector<Moonfield::CardOpenSpace*> spaces = Moonfield::FloorLayout::Build(floor);
    int temporary = 0;
    for (auto* space : spaces) temporary += space->isTemporarySpace() ? 1 : 0;
    // The temporary spaces are taken off the total, which leaves the twelve regular ones. The
    // number of temporary spaces is left open, as long as there is one.
    EXPECT_EQ(spaces.size() - temporary, 12u);
    EXPECT_GE(temporary, 1);
    Frames(1);
    // The held point lies off the space, so a drawn card shows above the stack.
    EXPECT_NE(spaces.front()->throwOffset(), engine::Vector3::zero());
    // A missing layout gives an empty list, so code that takes the first space has to check for
    // that.
    EXPECT_TRUE(Moonfield::FloorLayout::Build(floor, "game/none.json").empty());
}

}  // namespace

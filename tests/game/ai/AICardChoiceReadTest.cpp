#include <gtest/gtest.h>

#include <vector>

#include "game/ai/AICardChoice.h"
#include "game/board/CardOpenSpace.h"
#include "game/board/FloorLayout.h"
#include "tests/game/cards/CardFixture.h"

namespace Moonfield {
namespace {

class AICardChoiceReadTest : public game_testing::CardTest {};

// The whole hand read at once sees each card's floor space as the card read alone does: the first
// space showing its month (two spaces of one month, a bonus card lying first, no space at all), the
// space's ppeok marks and prize, for several hand cards of one month.
TEST_F(AICardChoiceReadTest, TheHandReadAtOnceSeesWhatEachCardReadAloneSees) {
    engine::Entity* floor = engine::Entity::Create("Floor");
    const std::vector<CardOpenSpace*> spaces = FloorLayout::Build(floor);
    Frames(1);
    ASSERT_GE(spaces.size(), 5u);
    const std::vector<std::vector<int>> layout = {{1503, 402}, {401, 403}, {404, 1100}, {100}, {1001, 1002}};
    for (std::size_t i = 0; i < layout.size(); ++i)
        for (int id : layout[i]) spaces[i]->SetCard(MakeCard(id));
    spaces[1]->SetShit({});
    spaces[3]->SetShit({});

    std::vector<Card*> hand;
    for (int id : {404, 102, 1504, 1201, 103, 1003, 902}) hand.push_back(MakeCard(id));
    hand.insert(hand.begin() + 2, nullptr);
    const std::vector<AICardChoice::HandCard> views = AICardChoice::ReadHand(hand, spaces);

    std::vector<Card*> live = hand;
    std::erase(live, nullptr);
    ASSERT_EQ(views.size(), live.size());
    int withSpace = 0, withPrize = 0, withShit = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        const AICardChoice::HandCard alone = AICardChoice::Read(*live[i], spaces);
        EXPECT_EQ(views[i].number, alone.number) << live[i]->ID();
        EXPECT_EQ(views[i].type, alone.type) << live[i]->ID();
        EXPECT_EQ(views[i].peeScore, alone.peeScore) << live[i]->ID();
        EXPECT_EQ(views[i].guide, alone.guide) << live[i]->ID();
        EXPECT_EQ(views[i].spaceIsShit, alone.spaceIsShit) << live[i]->ID();
        EXPECT_EQ(views[i].spaceHasPrize, alone.spaceHasPrize) << live[i]->ID();
        withSpace += alone.spaceIsShit || alone.spaceHasPrize ? 1 : 0;
        withPrize += alone.spaceHasPrize ? 1 : 0;
        withShit += alone.spaceIsShit ? 1 : 0;
    }
    // The floor above gives the comparison something to tell apart.
    EXPECT_GE(withPrize, 2);
    EXPECT_GE(withShit, 2);
    EXPECT_LT(withSpace, static_cast<int>(live.size()));
}

}  // namespace
}  // namespace Moonfield

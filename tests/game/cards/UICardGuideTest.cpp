/*
 * Checks the marker that shows hints on a card: the odds, the state marks, the opponent's shake
 * mark and the sort order. The tests make markers from the shipped template, call a setter and
 * read the resulting texts and active flags at once, without a frame in between. What one marker
 * shows depends on the order of calls, since the shake mark overrides the states. The switch for
 * the odds panel is shared by all markers, and they follow it while they live.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/text/Format.h"
#include "game/cards/UICardGuide.h"
#include "tests/game/cards/CardFixture.h"

using Moonfield::UICardGuide;
using GUIDE = Moonfield::Card::GUIDE_STATE;

namespace {

class UICardGuideTest : public game_testing::CardTest {
protected:
    UICardGuide* MakeGuide() {
        engine::Entity* made = engine.Instantiate(templates->m_templateCardGuide);
        // Gives null if the template makes no entity or one without the marker component.
        return made ? made->GetComponent<UICardGuide>() : nullptr;
    }
    // Counts the active ones among marks 0 to 5, which shows that a state turns on its own mark
    // and leaves no earlier one lit.
    static int ShownStates(const UICardGuide* guide) {
        int shown = 0;
        for (int i = 0; i <= 5; ++i) shown += guide->stateMark(i)->activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(UICardGuideTest, OddsShowAsPercentBlendedTowardsGreen) {
    UICardGuide* guide = MakeGuide();
    ASSERT_NE(guide, nullptr);
    guide->SetCombiProp(0.096f, 0, 0.75f);
    EXPECT_TRUE(guide->kiss().m_objRoot->activeSelf());
    EXPECT_EQ(guide->kiss().m_txtProp->text(), "9.6");
    // The colour goes from white to green at twice the odds: 0.096 gives 0.192, so red and blue
    // fall to 0.808 while green stays at 1. From one half upwards the blend is complete, which is
    // why 0.75 shows pure green.
    const engine::Color blend = guide->kiss().m_txtProp->color();
    EXPECT_NEAR(blend.r, 1 - 0.192f, 1e-4);
    EXPECT_NEAR(blend.g, 1, 1e-4);
    EXPECT_NEAR(blend.b, 1 - 0.192f, 1e-4);
    EXPECT_FALSE(guide->doubled().m_objRoot->activeSelf());
    EXPECT_EQ(guide->shit().m_txtProp->text(), "75.0");
    EXPECT_EQ(guide->shit().m_txtProp->color(), engine::Color::green());

    // A figure of 0 hides its display; the next figure shown writes its own text.
    guide->SetCombiProp(0, 0, 0.25f);
    EXPECT_FALSE(guide->kiss().m_objRoot->activeSelf());
    // The hidden display keeps its old "9.6", as no text is written for a figure of 0. This is
    // harmless because a figure above 0 writes its text when the display is shown again.
    EXPECT_EQ(guide->kiss().m_txtProp->text(), "9.6");
    guide->SetCombiProp(0.5f, 0, 0.25f);
    EXPECT_TRUE(guide->kiss().m_objRoot->activeSelf());
    EXPECT_EQ(guide->kiss().m_txtProp->text(), "50.0");
    EXPECT_EQ(guide->shit().m_txtProp->text(), "25.0");
}

// Texts come back for figures shown before, among many others: each figure shows its own text.
TEST_F(UICardGuideTest, EveryFigureShowsItsOwnTextAlsoWhenShownAgain) {
    UICardGuide* guide = MakeGuide();
    ASSERT_NE(guide, nullptr);
    // Shares of 1 to 48 parts, taking every third part, give 408 figures above 0, so none of them
    // hides the display. Some values occur more than once, such as 1/2 and 4/8.
    std::vector<float> figures;
    for (int count = 1; count <= 48; ++count)
        for (int part = 1; part <= count; part += 3) figures.push_back(static_cast<float>(part) / count);
    for (int pass = 0; pass < 2; ++pass)
        for (float figure : figures) {
            // The second pass shows the whole series again, so a text kept from the first pass
            // must still belong to its own figure. The expected text is formed from the same float
            // product, figure * 100.0f, so that both sides round alike.
            guide->SetCombiProp(figure, 0, 0);
            ASSERT_EQ(guide->kiss().m_txtProp->text(), engine::FormatArgs("{0:0.0}", figure * 100.0f))
                << figure << ", pass " << pass;
        }
}

TEST_F(UICardGuideTest, StatesAndTheOpponentShakeMark) {
    UICardGuide* guide = MakeGuide();
    guide->SetState(GUIDE::BOMB);
    EXPECT_EQ(ShownStates(guide), 1);
    EXPECT_TRUE(guide->stateMark(2)->activeSelf());
    guide->SetState(GUIDE::EMPTY);
    EXPECT_EQ(ShownStates(guide), 0);

    guide->ShowGuide(false);
    // The shake mark brings the hidden marker back by itself, since it has to be seen even when no
    // hint is shown.
    guide->SetEnemyShake(true);
    EXPECT_TRUE(guide->guideRoot()->activeSelf());
    EXPECT_TRUE(guide->enemyShakeMark()->activeSelf());
    // While the shake mark is on, a state turns on no mark of its own, so the two are not shown
    // together.
    guide->SetState(GUIDE::AVAILABLE);
    EXPECT_EQ(ShownStates(guide), 0);
    guide->ShowGuide(false);  // the shake mark keeps the marker shown
    EXPECT_TRUE(guide->guideRoot()->activeSelf());

    guide->SetEnemyShake(false);
    EXPECT_FALSE(guide->enemyShakeMark()->activeSelf());
    // The state is set again once the shake mark is off, and now its mark appears.
    // ShowGuide(false) can hide the marker again from here on.
    guide->SetState(GUIDE::AVAILABLE);
    EXPECT_TRUE(guide->stateMark(1)->activeSelf());
    guide->ShowGuide(false);
    EXPECT_FALSE(guide->guideRoot()->activeSelf());
}

TEST_F(UICardGuideTest, OneSwitchShowsTheOddsOfEveryMarkerNowAndLater) {
    UICardGuide* before = MakeGuide();
    EXPECT_FALSE(UICardGuide::isShowProbability());
    EXPECT_FALSE(before->combiPropPanel()->activeSelf());
    UICardGuide::SetShowProbability(true);
    EXPECT_TRUE(before->combiPropPanel()->activeSelf());
    // A marker made while the switch is on starts with its panel shown. It reads the current
    // setting when it is made and does not wait for the next change.
    UICardGuide* after = MakeGuide();
    EXPECT_TRUE(after->combiPropPanel()->activeSelf());
    UICardGuide::SetShowProbability(false);
    EXPECT_FALSE(before->combiPropPanel()->activeSelf());
    EXPECT_FALSE(after->combiPropPanel()->activeSelf());

    // A destroyed marker no longer listens.
    engine.DestroyImmediate(after->entity());
    // The switch must reach the remaining marker without calling into the destroyed one, so a
    // marker has to stop listening when it goes.
    UICardGuide::SetShowProbability(true);
    EXPECT_TRUE(before->combiPropPanel()->activeSelf());
}

TEST_F(UICardGuideTest, SortOrderAddsToTheBaseOrder) {
    UICardGuide* guide = MakeGuide();
    const int base = guide->canvas()->sortingOrder();
    guide->SetSortOrder(4);
    EXPECT_EQ(guide->canvas()->sortingOrder(), base + 4);
    // The order is added to the base and not to the last result: after 4, setting 1 gives base +
    // 1, not base + 5. Repeated updates therefore do not drift upwards.
    guide->SetSortOrder(1);
    EXPECT_EQ(guide->canvas()->sortingOrder(), base + 1);
}

}  // namespace

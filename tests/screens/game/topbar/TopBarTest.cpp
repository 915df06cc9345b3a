// The top bar's texts and gauges after settled hands, the seat display's money, score and counters, and
// the top bar drawn offscreen.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/board/PlayBoard.h"
#include "game/defines/Defines.h"
#include "game/play/PlayManager.h"
#include "screens/game/topbar/TopBarScreens.h"
#include "screens/game/topbar/UIPlayBoard.h"
#include "screens/game/topbar/UIUserDeck.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/game/scoring/ScoringFixture.h"

using namespace Moonfield;

namespace {

// The root both fixtures place their screens on. Its 720x1280 size equals the offscreen renderer's
// in the drawing test, so the bar can be expected to be 720 pixels wide there.
engine::Entity* MakeCanvas() {
    engine::Entity* canvas = engine::RectTransform::CreateEntity("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* rect = static_cast<engine::RectTransform*>(canvas->transform());
    rect->setPivot({0, 0});
    rect->setSizeDelta({720, 1280});
    return canvas;
}

// A settled hand in which only the winner varies: false gives a lost hand with the same score of 7
// and multiplier of 1.
PlayManager::StopOutcome Won(bool bPlayerWin) {
    PlayManager::StopOutcome outcome;
    outcome.bPlayerWin = bPlayerWin;
    outcome.iScore = 7;
    outcome.iMultiply = 1;
    return outcome;
}

// Puts level, money and super bet at known values before the bar is placed, so its first texts can
// be compared exactly. These values and the loaded flag are static, so they are shared with other
// tests.
class TopBarTest : public game_testing::PlayTest {
protected:
    TopBarTest() {
        LoadLocal();
        PlayManager::userLevel().setValue(1);
        PlayManager::playerMoney().setValue(100000);
        PlayManager::enemyMoney().setValue(100000);
        PlayBoard::s_iSuperBet.setValue(1);
        // Remembered so that the destructor can put back whatever an earlier test left, rather
        // than assume it was false.
        m_bWasLoaded = PlayManager::isDataLoaded;
        PlayManager::isDataLoaded = true;
        canvas = MakeCanvas();
        bar = TopBarScreens::PlaceTopBar(canvas);
        Frames(1);
    }
    ~TopBarTest() override {
        PlayManager::isDataLoaded = m_bWasLoaded;
        PlayBoard::s_iSuperBet.setValue(0);
    }

    engine::Entity* canvas = nullptr;
    UIPlayBoard* bar = nullptr;
    bool m_bWasLoaded = false;
};

TEST_F(TopBarTest, ShowsTheLevelBetAndRecordAfterSettledHandsWithTheirGauges) {
    EXPECT_EQ(bar->m_txtLevel->text(), "LEVEL 1");
    EXPECT_EQ(bar->m_txtBetMoney->text(), "점 100냥");
    EXPECT_EQ(bar->m_txtPlayRecord->text(), "0승 0패");
    // A super bet of 1 multiplies nothing and is shown as empty text, not as "1배".
    EXPECT_EQ(bar->m_txtSuperBetMulti->text(), "");

    // Win, loss, win: the last win stands alone after the loss, so no streak is added to the
    // record. The fourth hand makes two wins in a row, and only then does "2연승" appear.
    PlayManager::SettleStop(Won(true));
    PlayManager::SettleStop(Won(false));
    PlayManager::SettleStop(Won(true));
    EXPECT_EQ(bar->m_txtPlayRecord->text(), "2승 1패");
    PlayManager::SettleStop(Won(true));
    EXPECT_EQ(bar->m_txtPlayRecord->text(), "3승 1패 2연승");
    // History true, false, true, true: gauges 0, 2 and 3, the fail mark 1, nothing at 4.
    const std::vector<bool> gauges = {true, false, true, true, false};
    // Gauge and fail mark are separate objects for the same hand: index 1 shows only the fail
    // mark, and index 4, not played yet, shows neither.
    for (std::size_t i = 0; i < gauges.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar->m_arrSuperBetGauges[i]->activeSelf(), gauges[i]);
        EXPECT_EQ(bar->m_arrSuperBetFails[i]->activeSelf(), i == 1);
    }
    PlayBoard::s_iSuperBet.setValue(4);
    EXPECT_EQ(bar->m_txtSuperBetMulti->text(), "4배");
    PlayBoard::s_iSuperBet.setValue(1);
    EXPECT_EQ(bar->m_txtSuperBetMulti->text(), "");

    // The handler is called directly, so the texts must come from its second argument alone; the
    // stored level is still 1. A null level is accepted and reads as level 0.
    bar->OnChangedLevel(nullptr, std::make_shared<Level>(12, 25000), nullptr);
    EXPECT_EQ(bar->m_txtLevel->text(), "LEVEL 12");
    EXPECT_EQ(bar->m_txtBetMoney->text(), Defines::Text::GetBetMoney(25000));
    bar->OnChangedLevel(nullptr, nullptr, nullptr);
    EXPECT_EQ(bar->m_txtLevel->text(), "LEVEL 0");
}

TEST_F(TopBarTest, IsDrawnAlongTheTopWithItsGaugesInTheirColours) {
    std::string error;
    auto renderer = engine::Renderer::CreateOffscreen(720, 1280, engine::RenderSettings{}, &error);
    ASSERT_TRUE(renderer) << error;
    // One win and one loss light gauge 0 and fail mark 1, the two objects whose pixels are read
    // below.
    PlayManager::SettleStop(Won(true));
    PlayManager::SettleStop(Won(false));
    Frames(1);
    renderer->Draw(engine);
    // Reads the one pixel at the centre of an entity's screen rectangle, so it tells the entity's
    // colour only if nothing else is drawn over that point.
    auto at = [&](engine::Entity* entity) {
        const engine::Rect rect = renderer->ScreenRect(*entity);
        return renderer->PixelAt(static_cast<int>(rect.center().x), static_cast<int>(rect.center().y));
    };
    // The colours are checked by ranges: a won gauge must be clearly green and a fail mark clearly
    // red, without fixing the exact shade.
    const engine::Color32 win = at(bar->m_arrSuperBetGauges[0].get());
    EXPECT_GT(win.g, 180);
    EXPECT_LT(win.r, 120);
    const engine::Color32 fail = at(bar->m_arrSuperBetFails[1].get());
    EXPECT_GT(fail.r, 180);
    EXPECT_LT(fail.g, 100);
    // The bar is dark at its own top edge and spans the screen.
    const engine::Rect barRect = renderer->ScreenRect(*bar->entity());
    // Two pixels below the top edge, so that the sample lies inside the bar and not on its border
    // with the outside.
    const engine::Color32 edge =
        renderer->PixelAt(static_cast<int>(barRect.center().x), static_cast<int>(barRect.y) + 2);
    EXPECT_LT(edge.r, 60);
    EXPECT_LT(edge.b, 80);
    EXPECT_NEAR(barRect.width, 720, 1);
    // The level text is lit in its accent colour somewhere in its box.
    const engine::Rect level = renderer->ScreenRect(*bar->m_txtLevel->entity());
    // Counts the pixels with strong red and green and weak blue; each comparison adds 0 or 1.
    // Glyph positions are not fixed, so the whole box is searched, and more than 30 hits are
    // required so that a few stray pixels do not pass for text.
    int lit = 0;
    for (int y = static_cast<int>(level.y); y < static_cast<int>(level.y + level.height); ++y)
        for (int x = static_cast<int>(level.x); x < static_cast<int>(level.x + level.width); ++x) {
            const engine::Color32 c = renderer->PixelAt(x, y);
            lit += c.r > 200 && c.g > 150 && c.b < 120;
        }
    EXPECT_GT(lit, 30);
}

// A seat display bound to the player's own deck. The money is set to 1000 before the seat is
// placed, so the display starts at that amount and has nothing to count up to.
class SeatDisplayTest : public game_testing::ScoringTest {
protected:
    void SetUp() override {
        BuildDecks();
        player()->money().setValue(1000);
        canvas = MakeCanvas();
        seat = TopBarScreens::PlaceSeat(canvas, player());
        Frames(1);
    }
    void TearDown() override { player()->money().setValue(0); }
    engine::Entity* canvas = nullptr;
    UIUserDeck* seat = nullptr;
};

TEST_F(SeatDisplayTest, TheMoneyCountsToTheNewAmountInTheRiseColourAndTheScoreAddsTheGoes) {
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->m_txtMoney->text(), Defines::Text::GetMoneyText(1000));
    EXPECT_EQ(seat->m_txtMoney->color(), engine::Color::white());
    player()->money().setValue(5000);
    // 30 frames of 1/60 s are half a second, when the count must still be under way; 60 more bring
    // it to 1.5 s, when it must have ended with the exact amount and the white colour back.
    Frames(30, 1.0 / 60);
    const std::string halfway = seat->m_txtMoney->text();
    EXPECT_NE(halfway, Defines::Text::GetMoneyText(1000));
    EXPECT_NE(halfway, Defines::Text::GetMoneyText(5000));
    EXPECT_GT(seat->m_txtMoney->color().g, 0.9f);
    EXPECT_LT(seat->m_txtMoney->color().r, 0.5f);
    Frames(60, 1.0 / 60);
    EXPECT_EQ(seat->m_txtMoney->text(), Defines::Text::GetMoneyText(5000));
    EXPECT_EQ(seat->m_txtMoney->color(), engine::Color::white());
    // The step from 5000 down to the smallest 64-bit value does not fit in a signed 64-bit
    // difference, so this checks that the count still takes the fall colour, with little green,
    // and ends on the exact amount.
    player()->money().setValue(std::numeric_limits<std::int64_t>::min());
    Frames(30, 1.0 / 60);
    EXPECT_LT(seat->m_txtMoney->color().g, 0.5f);
    Frames(60, 1.0 / 60);
    EXPECT_EQ(seat->m_txtMoney->text(),
              Defines::Text::GetMoneyText(std::numeric_limits<std::int64_t>::min()));

    EXPECT_EQ(seat->m_txtScore->text(), "0점");
    // With no go called the count text is hidden, rather than showing "0".
    EXPECT_FALSE(seat->m_txtGo->m_txtCount->entity()->activeSelf());
    // The seat shows score plus goes: 8 + 2 = 10. Both are changed without running a frame, so the
    // texts must follow the values at once.
    player()->score().setValue(8);
    player()->goCount().setValue(2);
    EXPECT_EQ(seat->m_txtScore->text(), "10점");
    EXPECT_EQ(seat->m_txtGo->m_txtCount->text(), "2");
    EXPECT_TRUE(seat->m_txtGo->m_objEnabled->activeSelf());
    EXPECT_FALSE(seat->m_txtGo->m_objDisabled->activeSelf());
}

TEST_F(SeatDisplayTest, TheDetailButtonAsksForThisSeatsPile) {
    UserDeck* asked = nullptr;
    UIUserDeck::onDeckDetail.Add(Zendra::EventEx::On<UserDeck*>([&](UserDeck* deck) { asked = deck; }));
    seat->OnClickDetail();
    // The event is static and the handler holds a reference to the local variable, so it must be
    // removed before the test returns. DeleteAll also drops any other handler of the event.
    UIUserDeck::onDeckDetail.DeleteAll();
    EXPECT_EQ(asked, player());
}

}  // namespace

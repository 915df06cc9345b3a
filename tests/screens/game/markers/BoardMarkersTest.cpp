// The markers on a seat's captured groups follow the group's changes: the count badge's number and
// background, its place on the newest card one frame later, the combination and penalty marks, and the
// pile detail panel's texts and clock pause.
#include <gtest/gtest.h>

#include <string>

#include "core/time/TimeManager.h"
#include "engine/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/game/markers/MarkerScreens.h"
#include "screens/game/markers/UICardCounter.h"
#include "screens/game/markers/UIDeckDetail.h"
#include "screens/game/topbar/UIUserDeck.h"
#include "tests/game/scoring/ScoringFixture.h"

using namespace Moonfield;

namespace {

// Searches depth first below root, without testing root itself, and returns the first match or
// null. When a name occurs under several parents, start from the right parent. The root must not
// be null.
engine::Entity* Named(engine::Entity* root, const std::string& name) {
    for (engine::Entity* child : root->children()) {
        if (child->name() == name) return child;
        if (engine::Entity* found = Named(child, name)) return found;
    }
    return nullptr;
}

class BoardMarkersTest : public game_testing::ScoringTest {
protected:
    // The clock pause is static, so one left by another test is released first, in a loop,
    // whatever number of pauses is held. The decks are built before the markers are placed because
    // the markers are given a seat, and the table is asserted before it is dereferenced.
    void SetUp() override {
        while (Zendra::TimeManager::isGamePaused()) Zendra::TimeManager::ResumeGame();
        BuildDecks();
        ASSERT_TRUE(table);
        canvas = engine::RectTransform::CreateEntity("Canvas");
        canvas->AddComponent<engine::Canvas>();
        MarkerScreens::PlaceMarkers(canvas, player(), *table);
        Frames(1);
        markers = Named(canvas, "PlayerMarkers");
        ASSERT_TRUE(markers);
    }
    // The event is static too: without this, the next test's call would still reach the listener
    // of this test's panel.
    void TearDown() override {
        UIUserDeck::onDeckDetail.DeleteAll();
        while (Zendra::TimeManager::isGamePaused()) Zendra::TimeManager::ResumeGame();
    }
    engine::Entity* Badge(const std::string& rule) { return Named(markers, "Counter " + rule); }
    // Does not check for a missing badge, so a test asserts the badge itself before reading its
    // text.
    std::string BadgeText(const std::string& rule) {
        return Badge(rule)->GetComponentInChildren<engine::Label>(true)->text();
    }
    // Goes to the mark first and looks for "Tag" only below it, because the same child name serves
    // every mark. It is the tag whose active flag shows whether the mark holds.
    engine::Entity* MarkTag(const std::string& kind, const std::string& rule) {
        engine::Entity* mark = Named(markers, kind + " " + rule);
        return mark ? Named(mark, "Tag") : nullptr;
    }

    engine::Entity* canvas = nullptr;
    engine::Entity* markers = nullptr;
};

TEST_F(BoardMarkersTest,
       TheJunkBadgeCountsJunkValueFromTheSecondCardThenShowsThePointsOnTheScoringBackground) {
    engine::Entity* badge = Badge("피");
    ASSERT_TRUE(badge);
    struct Step {
        // Cards added in this step; they join those of the earlier steps. The text and background
        // are compared only when the badge is expected to show.
        std::vector<int> give;
        bool shown;
        std::string text;
        engine::Color background;
    };
    // The junk value runs 1, then 1 + 2 = 3, then 3 + 5 = 8, then 8 + 2 = 10. One card alone shows
    // no badge, 3 and 8 appear as counts, and at 10 the badge changes from the count to the score,
    // so its text drops to "1".
    const std::vector<Step> steps = {
        {{103}, false, "", {}},
        {{1105}, true, "3", engine::Color::black()},  // a double counts 2
        {{104, 203, 204, 303, 304}, true, "8", engine::Color::black()},
        {{403, 404}, true, "1", engine::Color::white()},  // 10 junk points score 1
    };
    for (const Step& step : steps) {
        // Names the step by its first card, so a step must give at least one.
        SCOPED_TRACE(step.give.front());
        Give(player(), step.give);
        EXPECT_EQ(badge->activeSelf(), step.shown);
        if (!step.shown) continue;
        EXPECT_EQ(BadgeText("피"), step.text);
        EXPECT_EQ(badge->GetComponent<engine::Image>()->color(), step.background);
    }
    // A group whose scorer is cleared hides its badge.
    player()->GetCalculator(Card::TYPE::PEE_A)->ClearCombies();
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(BoardMarkersTest, TheBadgeMovesOntoTheNewestCardOneFrameLaterAndSkipsACardGoneByThen) {
    engine::Entity* badge = Badge("띠");
    ASSERT_TRUE(badge);
    std::vector<Card*> cards = Give(player(), {102, 202});
    ASSERT_TRUE(badge->activeSelf());
    EXPECT_EQ(BadgeText("띠"), "2");
    auto* rect = static_cast<engine::RectTransform*>(badge->transform());
    // The card is moved after the badge has appeared but before a frame runs. The badge can match
    // this place only if it reads the position on the frame after the change, not at the moment
    // the card is given.
    cards.back()->rectTransform()->setPosition({123, -45, 0});
    Frames(1);

    // A copy of the point, not a reference to the card, so it can still be compared after further
    // cards have come and gone. The same corner index is read on the card and on the badge.
    const engine::Vector3 corner = cards.back()->rectTransform()->GetWorldCorners()[3];
    EXPECT_NEAR(rect->GetWorldCorners()[3].x, corner.x, 0.01f);
    EXPECT_NEAR(rect->GetWorldCorners()[3].y, corner.y, 0.01f);

    // The newest card is destroyed before the badge reads its place: the badge stays where it was.
    std::vector<Card*> next = Give(player(), {302});
    // Removed at once, before any frame, so the move still pending for this card finds it gone.
    // The second frame after it would show a move that came late.
    engine.DestroyImmediate(next.front()->entity());
    Frames(2);
    EXPECT_NEAR(rect->GetWorldCorners()[3].x, corner.x, 0.01f);
}

TEST_F(BoardMarkersTest, CombinationMarksShowWhileTheirResultHoldsAndPenaltyMarksWhileThePenaltyHolds) {
    engine::Entity* ribbons = MarkTag("Mark", "홍단");
    engine::Entity* waiting = MarkTag("Mark", "홍단 대기");
    ASSERT_TRUE(ribbons && waiting);
    // Two of the three cards of 홍단: the waiting mark shows. Card 302 completes the set, and the
    // two marks have to change places.
    Give(player(), {102, 202});
    EXPECT_TRUE(waiting->activeSelf());
    EXPECT_FALSE(ribbons->activeSelf());
    Give(player(), {302});
    EXPECT_TRUE(ribbons->activeSelf());
    EXPECT_FALSE(waiting->activeSelf());
    // Clears the results of this one calculator; the mark has to follow that change although no
    // card has moved.
    player()->GetCalculator(Card::TYPE::DDEE)->ClearCombies();
    EXPECT_FALSE(ribbons->activeSelf());

    engine::Entity* junkPenalty = MarkTag("Bak", "피박");
    ASSERT_TRUE(junkPenalty);
    // Checked before either seat holds junk, so the later change can come only from the two gifts
    // below.
    EXPECT_FALSE(junkPenalty->activeSelf());
    Give(player(), Junk(3));
    Give(enemy(), Junk(10, 3));
    EXPECT_TRUE(junkPenalty->activeSelf());  // the opponent scores on junk, this seat holds too little
}

TEST_F(BoardMarkersTest, ThePileDetailFillsItsTextsTakesTheClockPauseOnceAndReleasesItOnClose) {
    UIDeckDetail* detail = MarkerScreens::PlaceDeckDetail(canvas);
    Frames(1);
    EXPECT_FALSE(detail->m_objRoot->activeSelf());
    Give(player(), {102, 202, 302});
    Give(player(), Junk(4));
    Frames(1);
    // Raised twice on purpose. If the second call took another pause, the single close below would
    // leave the clock stopped.
    UIUserDeck::onDeckDetail.Call(player());
    UIUserDeck::onDeckDetail.Call(player());
    EXPECT_TRUE(detail->m_objRoot->activeSelf());
    EXPECT_EQ(detail->m_txtTitle->text(), "내가 획득한 패");
    EXPECT_EQ(detail->m_calcTextDdee.m_txtDescription->text(), "- 3점 (홍단)");
    // The total equals the 3 points of 홍단: the four junk cards add nothing to it.
    EXPECT_EQ(detail->m_txtScore->text(), "3점");
    // No draws, no super bet: only the penalty descriptions, none here.
    EXPECT_EQ(detail->m_txtEnemyBak->text(), "");
    EXPECT_TRUE(Zendra::TimeManager::isGamePaused());
    detail->OnClickClose();
    EXPECT_FALSE(Zendra::TimeManager::isGamePaused());
    EXPECT_FALSE(detail->m_objRoot->activeSelf());
    // The same panel is filled again for the other seat. It stays open at the end, and TearDown
    // releases any pause still held.
    UIUserDeck::onDeckDetail.Call(enemy());
    EXPECT_EQ(detail->m_txtTitle->text(), "상대가 획득한 패");
}

}  // namespace

/*
 * Raises the game's events with counting callbacks and checks which popup opens, what it shows and
 * how often its continuation runs. The fixture places the popups on one headless canvas; the tests
 * find labels and buttons by entity name and press a button by invoking its click event. A popup
 * counts as open while its "Root" child is active. The popup router is also run alone, with no
 * popups behind it, where it has to continue at once. The review test replaces the default link
 * opener and must put it back, since other code shares it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Entity.h"
#include "engine/ui/Button.h"
#include "game/board/PlayBoard.h"
#include "game/play/Level.h"
#include "game/play/PlayManager.h"
#include "game/scoring/CombiInfo.h"
#include "online/social/UIRequestReview.h"
#include "screens/game/money/UIPopupMoney.h"
#include "screens/game/popups/GamePopups.h"
#include "screens/game/popups/UIPopupManager.h"
#include "screens/game/questions/UIPopupCardQuestions.h"
#include "services/ScriptedLinkOpener.h"
#include "tests/screens/framework/popups/PopupFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using Moonfield::PlayBoard;
using Moonfield::PlayManager;
using Zendra::EventEx::On;

// Returns the first match below root, depth first, or null. Names such as "Root" and "ButtonOk"
// occur in several popups, so look for them from the popup's own entity and not from the canvas.
engine::Entity* Named(engine::Entity* root, const std::string& name) {
    for (engine::Entity* child : root->children()) {
        if (child->name() == name) return child;
        if (engine::Entity* found = Named(child, name)) return found;
    }
    return nullptr;
}

// Every popup of the hand placed on a canvas, headless; buttons are clicked through their click events.
class GamePopupsTest : public popup_testing::PopupTest {
protected:
    GamePopupsTest() {
        Moonfield::GamePopups::Place(canvas);
        Frames(1);
    }
    // Invoking the event bypasses the pointer and any test of visibility, so a button of a popup
    // already closed can be pressed too. A popup or button that is not found fails with its name.
    void Click(const char* popup, const char* button) {
        engine::Entity* holder = Named(canvas, popup);
        ASSERT_TRUE(holder) << popup;
        engine::Entity* found = Named(holder, button);
        ASSERT_TRUE(found) << button;
        found->GetComponent<engine::Button>()->onClick().Invoke();
    }
    // Neither lookup is checked, so the popup and the label must both exist.
    std::string TextOf(const char* popup, const char* label) {
        return Named(Named(canvas, popup), label)->GetComponent<engine::Label>()->text();
    }
    bool Shown(const char* popup) { return Named(Named(canvas, popup), "Root")->activeSelf(); }
};

TEST_F(GamePopupsTest, EveryPopupStartsHiddenAndTheDrawNoticeShowsTheReplaysMultiplier) {
    for (const char* name :
         {"UIPopupGoStop", "UIPopupShakeAsk", "UIPopupShakeAlert", "UIPopupCardChoice",
          "UIPopupCardTypeChoice", "UIPopupChongtong", "UIPopupBankruptcy", "UIPopupSuperBet",
          "UIPopupLevelUp", "UIPopupNotEnoughMoney", "UIPopupOk", "UIPopupYesNo"})
        EXPECT_FALSE(Shown(name)) << name;
    int confirmed = 0;
    // The callback stands for the board waiting to go on: it has to run exactly once, after the
    // notice is confirmed.
    PlayBoard::onDraw.Call(On<>([&] { ++confirmed; }));
    EXPECT_TRUE(Shown("UIPopupOk"));
    EXPECT_EQ(TextOf("UIPopupOk", "Title"), "나가리 입니다!");
    EXPECT_EQ(TextOf("UIPopupOk", "Message"), "다음 판에 점수가 2배로 적용됩니다.");
    Click("UIPopupOk", "ButtonOk");
    EXPECT_FALSE(Shown("UIPopupOk"));
    EXPECT_EQ(confirmed, 1);
}

TEST_F(GamePopupsTest, ThePpeokNoticesShowTheSignedMoney) {
    struct Case {
        std::int64_t money;
        const char* shown;
    };
    // A gain gets a plus sign, a loss keeps its own minus, and zero has no sign.
    for (const Case& c : {Case{7000, "+7000냥"}, Case{-70, "-70냥"}, Case{0, "0냥"}}) {
        // A fresh counter for each case: the same popup is opened three times and must answer the
        // callback of its latest opening.
        int confirmed = 0;
        PlayBoard::onFirstShit.Call(c.money, On<>([&] { ++confirmed; }));
        EXPECT_EQ(TextOf("UIPopupOkMoney", "Money"), c.shown);
        EXPECT_EQ(TextOf("UIPopupOkMoney", "Title"), "첫뻑입니다!");
        Click("UIPopupOkMoney", "ButtonOk");
        EXPECT_EQ(confirmed, 1);
    }
}

TEST_F(GamePopupsTest, FourOfAMonthIsAnsweredOnceWhateverIsClickedAfter) {
    int answers = 0;
    bool stop = false;
    auto info = std::make_shared<Moonfield::CombiInfo>("총통", 10, nullptr);
    // The flag passed before the callback selects the picture: true shows "Win" and hides "Lose".
    PlayBoard::onChongtong.Call(info, true, On<bool>([&](bool bStop) {
                                    ++answers;
                                    stop = bStop;
                                }));
    EXPECT_TRUE(Shown("UIPopupChongtong"));
    EXPECT_TRUE(Named(canvas, "Win")->activeSelf());
    EXPECT_FALSE(Named(canvas, "Lose")->activeSelf());
    Click("UIPopupChongtong", "ButtonStop");
    // This click still reaches the button although the question has been answered. A second answer
    // would raise the count to 2 and turn the stored choice from true to false.
    Click("UIPopupChongtong", "ButtonGo");
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(stop);
}

TEST_F(GamePopupsTest, TheSuperBetAndLevelUpShowTheirNumbers) {
    // The second label shows the product of the two arguments, 3 * 10 = 30, and the first label
    // the 3 alone.
    PlayManager::onSuperBet.Call(3, 10);
    EXPECT_TRUE(Shown("UIPopupSuperBet"));
    EXPECT_EQ(TextOf("UIPopupSuperBet", "SuperBet"), "3배");
    EXPECT_EQ(TextOf("UIPopupSuperBet", "SuperBetMulti"), "30배");
    int ok = 0;
    // The old level comes first and the new one second. The popup has to show the second: level 12
    // at 100, not 11 at 90.
    PlayManager::onChangedLevel.Call(std::make_shared<Moonfield::Level>(11, 90),
                                     std::make_shared<Moonfield::Level>(12, 100), On<>([&] { ++ok; }));
    EXPECT_EQ(TextOf("UIPopupLevelUp", "Level"), "12");
    EXPECT_EQ(TextOf("UIPopupLevelUp", "Message"), "점 100냥");
    Click("UIPopupLevelUp", "ButtonOk");
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(Shown("UIPopupLevelUp"));
}

TEST(GamePopupsRouterTest, AMissingPopupRunsTheContinuationAtOnce) {
    Moonfield::UIPopupManager router;
    int ran = 0;
    router.OpenOkMoneyPopup("t", "m", 5, On<>([&] { ++ran; }));
    // The second callback adds 100 so that the sum tells which one ran: 1 from the money popup and
    // 1 from the first callback make 2, while running the second as well would give 102.
    router.OpenYesNoPopup("t", "m", On<>([&] { ++ran; }), On<>([&] { ran += 100; }));
    EXPECT_EQ(ran, 2);
}

}  // namespace

// After a big win the store's review prompt asks through the game's question: yes opens the store page
// and the prompt asks no more, no runs nothing.
TEST_F(GamePopupsTest, TheReviewQuestionsYesOpensTheStoreOnceAndNoRunsNothing) {
    testing_support::PlayerDataFolder data;
    auto opener = std::make_shared<services::ScriptedLinkOpener>();
    // Replaces the default opener for everything in the process, so the store page is only
    // recorded. It is set before the prompt is created and reset on the last line.
    services::ILinkOpener::SetDefaultInstance(opener);
    auto* review = engine::Entity::Create("RequestReview")->AddComponent<Zendra::UIRequestReview>();
    review->m_iRepeatInterval = 1;
    review->m_szUrlGooglePlay = "https://store.example/app";
    // The request below is static and names no component, so the one just created gets a frame to
    // come into service first.
    Frames(1);
    Zendra::UIRequestReview::RequestStoreReview();
    ASSERT_TRUE(Shown("UIPopupYesNo"));
    EXPECT_EQ(TextOf("UIPopupYesNo", "Title"), "게임이 마음에 드시나요?");
    EXPECT_EQ(TextOf("UIPopupYesNo", "Message"), "게임을 평가해 주세요");
    Click("UIPopupYesNo", "ButtonNo");
    EXPECT_FALSE(Shown("UIPopupYesNo"));
    // Declining opens nothing and does not end the asking, so the next request can still be
    // accepted.
    EXPECT_TRUE(opener->opened().empty());
    Zendra::UIRequestReview::RequestStoreReview();
    Click("UIPopupYesNo", "ButtonYes");
    // Comparing the whole list also shows that the page was opened exactly once.
    EXPECT_EQ(opener->opened(), std::vector<std::string>{"https://store.example/app"});
    Zendra::UIRequestReview::RequestStoreReview();
    EXPECT_FALSE(Shown("UIPopupYesNo")) << "accepted once, the prompt asks no more";
    // The acceptance outlives this scene in static state; without the reset, a later test would
    // find the prompt already silenced.
    Zendra::UIRequestReview::ResetStatics();
    services::ILinkOpener::SetDefaultInstance(nullptr);
}

/*
 * Plays the game scene through its own buttons and keys and compares what the screens show with
 * the game's state. One group of checks runs whole hands by auto play, from Play to the result and
 * on to the next deal. The others open the record, the options and the quit question without
 * finishing a hand. Pauses, sound channels, frame rate, quit requests and view mode are static
 * state shared by the screens, so the tests check them before and after each step, and the order
 * of the taps matters.
 */
#include <gtest/gtest.h>

#include "core/time/TimeManager.h"
#include "game/defines/Defines.h"
#include "screens/game/options/UIOption.h"
#include "screens/game/record/UIRecord.h"
#include "screens/game/results/UIResult.h"
#include "screens/game/shell/UIInGame.h"
#include "shell/runtime/FrameRateManager.h"
#include "shell/sound/SoundObjectBase.h"
#include "tests/screens/game/scene/GameScreensFixture.h"

namespace {

using Moonfield::Defines;
using Moonfield::PlayBoard;
using Moonfield::PlayManager;
using screens_testing::GameScreensTest;
using screens_testing::Named;

// Hands are played by the seat's auto play, switched on with the board's button.
class WholeGameTest : public GameScreensTest {
protected:
    WholeGameTest() {
        // Each change of the board to DISTRIBUTE counts as one deal, which is how the tests tell a
        // single new game from a doubled one.
        m_onStatus = Zendra::EventEx::On<PlayBoard::STATUS>([this](PlayBoard::STATUS status) {
            if (status == PlayBoard::STATUS::DISTRIBUTE) ++deals;
        });
        PlayBoard::currentStatus.AddObserver(m_onStatus, false);
    }
    // The board's status is static and the handler holds this object, so it is taken off here,
    // before the base destructor tears the runner down.
    ~WholeGameTest() override { PlayBoard::currentStatus.DelObserver(m_onStatus); }

    // Returns whichever result popup is open, the win looked at first. A missing holder or a
    // closed popup is passed over, and null means that no result is showing yet.
    Moonfield::UIResult* OpenResult() {
        for (const char* name : {"UIResultWin", "UIResultLose"})
            if (engine::Entity* holder = Find(name))
                if (auto* popup = holder->GetComponent<Moonfield::UIResult>(); popup && popup->isOpend())
                    return popup;
        return nullptr;
    }
    // Switches auto play on and steps until a result opens, at most 36000 rounds of RunUntil, each
    // either a frame or a click on an open question. A failed assertion here leaves just this
    // helper, so callers check OpenResult again themselves.
    void PlayToResult() {
        Tap(Find("ButtonAuto"), "Button");
        ASSERT_TRUE(PlayBoard::isAutoPlay());
        ASSERT_TRUE(RunUntil([this] { return OpenResult() != nullptr; }, 60 * 600));
    }

    // A text of the play menu (the top bar has texts of the same names).
    std::string MenuText(const std::string& name) {
        auto* label = Named(Find("PlayMenu"), name)
                          ? Named(Find("PlayMenu"), name)->GetComponent<engine::Label>()
                          : nullptr;
        return label ? label->text() : "<none: " + name + ">";
    }

    int deals = 0;

private:
    Zendra::EventEx::On<PlayBoard::STATUS> m_onStatus;
};

TEST_F(WholeGameTest, PlayDealsAHandPlayedToItsResultAndOkReadiesTheNextGameOnce) {
    // The menu opens with the player's level and money.
    ASSERT_TRUE(Shown("PlayMenu"));
    EXPECT_EQ(MenuText("Level"), std::to_string(PlayManager::userLevel().Value()));
    EXPECT_EQ(MenuText("Money"), Defines::Text::GetMoneyText(PlayManager::playerMoney().Value()));
    // A second's worth of frames gives an unwanted deal the time to show up.
    Frames(60);
    EXPECT_EQ(deals, 0) << "nothing is dealt before Play";

    Tap(Find("ButtonPlay"));
    EXPECT_FALSE(Shown("PlayMenu"));
    EXPECT_TRUE(RunUntil([this] { return deals == 1; }, 60));
    PlayToResult();
    Moonfield::UIResult* result = OpenResult();
    ASSERT_NE(result, nullptr);
    // A copy of the settled result, held so that the texts below are compared with this hand's
    // numbers.
    const Moonfield::ResultInfo info = runner->current().result;
    EXPECT_EQ(result->m_txtScore->text(),
              Defines::Text::GetScore(info.score(), static_cast<int>(info.multiplier())));
    EXPECT_EQ(result->m_txtBetMoney->text(), Defines::Text::GetBetMoney(info.betMoney()));
    // The amount is negated for a lost hand: 700 is expected as the text of 700 after a win and of
    // -700 after a loss.
    EXPECT_EQ(result->m_txtMoney->text(),
              Defines::Text::GetEarnMoney(info.isPlayerWin() ? info.earnMoeny() : -info.earnMoeny()));
    // The menu's money follows the settlement.
    EXPECT_EQ(MenuText("Money"), Defines::Text::GetMoneyText(PlayManager::playerMoney().Value()));

    // OK twice (a double click) finishes the game once: one more deal.
    Tap(result->entity(), "ButtonOk");
    // The first tap has already closed the popup, so the second click is made by calling the
    // handler directly instead of through the screen.
    result->OnClickOk();
    EXPECT_FALSE(result->isOpend());
    ASSERT_TRUE(RunUntil([this] { return deals >= 2; }, 60 * 10));
    // The wait above ends as soon as the second deal comes. These extra frames let a third one
    // appear, which the exact count of 2 would then catch.
    Frames(60);
    EXPECT_EQ(deals, 2);
    EXPECT_FALSE(Shown("PlayMenu"));
    // The next game plays to its result as well.
    PlayToResult();
    EXPECT_NE(OpenResult(), nullptr);
}

TEST_F(GameScreensTest, TheRecordScreenWithNoHandsPlayedOpensFromTheOptionsAndHoldsOnePause) {
    ASSERT_FALSE(Zendra::TimeManager::isGamePaused());
    // The play menu covers the board: its opener is reached once the hand is dealt.
    Tap(Find("ButtonPlay"));
    // Opening the options takes the first pause; the record opened from them takes its own on top.
    Tap(Find("ButtonOpen"));
    EXPECT_TRUE(Zendra::TimeManager::isGamePaused());
    ASSERT_TRUE(Find("UIOption")->GetComponent<Moonfield::UIOption>()->isShown());
    Tap(Find("UIOption"), "ButtonRecord");
    ASSERT_TRUE(Shown("UIRecord"));
    engine::Entity* record = Find("UIRecord");
    // With no hands played the win rate must still read 0%, although there are no games to divide
    // by, and the two streaks have a wording of their own instead of a zero.
    const std::pair<const char*, const char*> expected[] = {
        {"Value_전적", "0승 0패"},        {"Value_승률", "0%"},
        {"Value_총 획득", "0냥"},         {"Value_총 손실", "0냥"},
        {"Value_최대 획득", "0냥"},       {"Value_최고 점수", "0점"},
        {"Value_최다 고", "0고"},         {"Value_최다 연승", "연승 없음"},
        {"Value_현재 연승", "연승 없음"}, {"Value_고 횟수", "0고"},
        {"Value_스톱 횟수", "0스톱"},
    };
    for (const auto& [name, text] : expected) {
        engine::Entity* value = Named(record, name);
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(value->GetComponent<engine::Label>()->text(), text) << name;
    }
    // The level comes from the player's data and not from played hands, so it is compared with the
    // current value instead of a fixed text.
    EXPECT_EQ(Named(record, "Value_레벨")->GetComponent<engine::Label>()->text(),
              std::to_string(PlayManager::userLevel().Value()));
    // Opened again it pauses no more; closed, the record gives its pause back (the options keep theirs).
    EXPECT_TRUE(Zendra::TimeManager::isGamePaused());
    // If this second opening took another pause, the single close below would give back one of
    // two, and the clock would still be paused at the end of the test.
    Moonfield::UIRecord::ShowRecord();
    EXPECT_TRUE(Zendra::TimeManager::isGamePaused());
    Tap(record, "ButtonClose");
    EXPECT_FALSE(Named(record, "Root")->activeSelf());
    EXPECT_TRUE(Zendra::TimeManager::isGamePaused());
    Tap(Find("UIOption"), "ButtonClose");
    EXPECT_FALSE(Zendra::TimeManager::isGamePaused());
}

TEST_F(GameScreensTest, TheOptionsButtonsSwitchSoundMusicAndFrameRateAndAskBeforeBackupAndRestore) {
    using Channel = Zendra::SoundObjectBase::TYPE;
    engine::Entity* options = Find("UIOption");
    ASSERT_FALSE(Zendra::TimeManager::isGamePaused());
    // The play menu covers the board: its opener is reached once the hand is dealt.
    Tap(Find("ButtonPlay"));
    Tap(Find("ButtonOpen"));
    // The popup is already open from the tap. Opening it again must not add a pause, which the
    // last check of the test proves after a single close.
    Find("UIOption")->GetComponent<Moonfield::UIOption>()->Open();
    EXPECT_TRUE(Zendra::TimeManager::isGamePaused());
    EXPECT_FALSE(Shown("ButtonOpen"));
    const bool soundOn = Zendra::SoundObjectBase::IsOn(Channel::SOUNDS);
    Tap(options, "ButtonSound");
    EXPECT_EQ(Zendra::SoundObjectBase::IsOn(Channel::SOUNDS), !soundOn);
    // The mark stands for the channel being off: if sound was on, the tap turns it off and the
    // mark shows. The second tap puts the setting back as it was found.
    EXPECT_EQ(Named(Named(options, "ButtonSound"), "Mark")->activeSelf(), soundOn);
    Tap(options, "ButtonSound");
    const bool musicOn = Zendra::SoundObjectBase::IsOn(Channel::MUSIC);
    Tap(options, "ButtonMusic");
    EXPECT_EQ(Named(Named(options, "ButtonMusic"), "Mark")->activeSelf(), musicOn);
    Tap(options, "ButtonMusic");

    // Set by hand so that the expected values don't depend on what the setting held before: 60
    // goes to 30 and the mark shows, then 30 goes back to 60.
    Zendra::FrameRateManager::currentFrameRate.setValue(60);
    Tap(options, "ButtonFrameRate");
    EXPECT_EQ(Zendra::FrameRateManager::currentFrameRate.value(), 30);
    EXPECT_TRUE(Named(Named(options, "ButtonFrameRate"), "Mark")->activeSelf());
    Tap(options, "ButtonFrameRate");
    EXPECT_EQ(Zendra::FrameRateManager::currentFrameRate.value(), 60);
    // 45 is neither of the button's two rates; a tap is expected to bring it to 60, not to 30.
    Zendra::FrameRateManager::currentFrameRate.setValue(45);
    Tap(options, "ButtonFrameRate");
    EXPECT_EQ(Zendra::FrameRateManager::currentFrameRate.value(), 60);

    Tap(options, "ButtonSave");
    Tap(options, "ButtonLoad");
    // Both questions are left unanswered, as just their texts matter here. The count is asserted
    // because the lines below index into the list.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].title, "백업");
    EXPECT_EQ(questions[0].message, "데이터를 클라우드에 백업 하시겠습니까?");
    EXPECT_EQ(questions[1].title, "복구");
    EXPECT_EQ(questions[1].message, "클라우드의 데이터로 복구 하시겠습니까?");
    Tap(options, "ButtonClose");
    EXPECT_TRUE(Shown("ButtonOpen"));
    EXPECT_FALSE(Zendra::TimeManager::isGamePaused());
}

TEST_F(GameScreensTest, TheBackKeyInTheMenuAndOnTheBoardQuitsOnlyThroughTheQuestion) {
    // The menu round has to come first, since Play hides the menu for the rest of the test.
    for (bool onBoard : {false, true}) {
        if (onBoard) Tap(Find("ButtonPlay"));
        ASSERT_EQ(Shown("PlayMenu"), !onBoard);
        BackKey();
        engine::Entity* question = Find("UIPopupYesNo");
        ASSERT_TRUE(question && Named(question, "Root")->activeSelf());
        EXPECT_EQ(Named(question, "Title")->GetComponent<engine::Label>()->text(), "게임 종료");
        EXPECT_EQ(Named(question, "Message")->GetComponent<engine::Label>()->text(), "게임을 종료할까요?");
        EXPECT_FALSE(engine::Application::isQuitRequested());
        Tap(question, "ButtonNo");
        EXPECT_FALSE(Named(question, "Root")->activeSelf());
        EXPECT_FALSE(engine::Application::isQuitRequested());
        // No has closed the question without a quit request, so the key must be able to bring it
        // up again for Yes.
        BackKey();
        ASSERT_TRUE(Named(question, "Root")->activeSelf());
        Tap(question, "ButtonYes");
        EXPECT_TRUE(engine::Application::isQuitRequested());
        // The request is static and would otherwise still be set when the next round expects none.
        engine::Application::ClearQuitRequest();
    }
    // In the second view the key only goes back to the board.
    Moonfield::UIInGame::currentMode.setValue(Moonfield::UIInGame::MODE::LAND);
    // The rounds above left their questions recorded; the list is emptied so that any entry after
    // the key press must come from it.
    questions.clear();
    BackKey();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Moonfield::UIInGame::currentMode.value(), Moonfield::UIInGame::MODE::BOARD);
}

}  // namespace

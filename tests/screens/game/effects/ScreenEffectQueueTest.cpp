// The screen-effect queue as the board's scene places it: what each game event reserves, in which order,
// what a newcomer removes, how the queue plays and ends, and what is left when its manager goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/board/CardGroup.h"
#include "game/board/PlayBoard.h"
#include "game/scoring/Calculator.h"
#include "game/scoring/CombiInfo.h"
#include "game/scoring/CombinationTable.h"
#include "screens/game/effects/ScreenEffectScreens.h"
#include "screens/game/effects/UIScreenEffectCombi.h"
#include "screens/game/effects/UIScreenEffectGo.h"
#include "screens/game/effects/UIScreenEffectManager.h"
#include "tests/support/EngineFixture.h"

using namespace Moonfield;

namespace {

class ScreenEffectQueueTest : public testing_support::EngineTest {
protected:
    // Reset has to come before the effects are placed: its DeleteAll calls would otherwise remove
    // the listeners through which the placed manager hears the game. If the table does not load,
    // the manager stays null and each test stops at its first assertion.
    ScreenEffectQueueTest() {
        Reset();
        canvas = engine::RectTransform::CreateEntity("Canvas");
        canvas->AddComponent<engine::Canvas>();
        table = CombinationTable::Load();
        if (table) manager = ScreenEffectScreens::PlaceScreenEffects(canvas, *table);
        Frames(1);
    }
    ~ScreenEffectQueueTest() override { Reset(); }

    // The queue and the events are static and outlive the scene of a single test. Clearing them on
    // both sides of a test keeps its listeners and waiting announcements from reaching another
    // one. An event newly used by the effects belongs in this list as well.
    static void Reset() {
        UIScreenEffectManager::ClearEffectQueue();
        PlayBoard::onStartPlay.DeleteAll();
        PlayBoard::onCleanBoard.DeleteAll();
        PlayBoard::onPlayScreenEffects.DeleteAll();
        PlayBoard::onGo.DeleteAll();
        PlayBoard::onStop.DeleteAll();
        Calculator::onAddNewCombi.DeleteAll();
    }

    // The calculator is null and the points are fixed at 3, so the tests tell combinations apart
    // by name alone.
    static void NewCombi(const std::string& name) {
        Calculator::onAddNewCombi.Call(nullptr, std::make_shared<CombiInfo>(name, 3, nullptr));
    }
    // The queue by the announcements' entity names.
    static std::vector<std::string> Queued() {
        // An entry that tests false is written as "(gone)", so a lost announcement fails the
        // comparison readably instead of being dereferenced.
        std::vector<std::string> names;
        for (const auto& effect : UIScreenEffectManager::queue())
            names.push_back(effect ? effect->entity()->name() : "(gone)");
        return names;
    }
    // Looks only at the direct children of the manager's entity and also finds inactive ones,
    // which the checks for a hidden announcement rely on. Null when no child has the name.
    engine::Entity* Effect(const std::string& name) const {
        for (engine::Entity* child : manager->entity()->children())
            if (child->name() == name) return child;
        return nullptr;
    }

    engine::Entity* canvas = nullptr;
    std::optional<CombinationTable> table;
    // Null when the table did not load, and not to be used any more once the canvas has been
    // destroyed.
    UIScreenEffectManager* manager = nullptr;
};

TEST_F(ScreenEffectQueueTest, EventsReserveInOrderAndABetterCombinationReplacesTheQueuedLesserOnes) {
    ASSERT_TRUE(manager);
    struct Case {
        const char* name;
        std::vector<std::string> events;  // a rule's name, "go N", "stop" or "clean"
        std::vector<std::string> queued;
    };
    // Nothing is played while the cases run, so the queue holds what was reserved and not removed.
    // In the case of the five brights, 고도리 waits between 삼광 and 사광: both of those are gone at the
    // end, while it keeps its place ahead of 오광, which joins at the back.
    const std::vector<Case> cases = {
        {"first in, first out", {"홍단", "go 1", "stop"}, {"Combi 홍단", "Go", "Stop"}},
        {"the same announcement twice", {"go 1", "go 2"}, {"Go", "Go"}},
        {"an unannounced rule", {"피", "멍"}, {}},
        {"five brights remove the waiting three and four, wherever they wait",
         {"삼광", "고도리", "사광", "오광"},
         {"Combi 고도리", "Combi 오광"}},
        {"a lesser rule after a better one stays", {"사광", "삼광"}, {"Combi 사광", "Combi 삼광"}},
        {"only combinations are removed", {"go 1", "비삼광", "stop", "사광"}, {"Go", "Stop", "Combi 사광"}},
        {"the cleaned board", {"clean", "초단"}, {"CleanBoard", "Combi 초단"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene and one static queue, so each has to start from an empty one.
        UIScreenEffectManager::ClearEffectQueue();
        for (const std::string& event : c.events) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. The rest after three characters is the count: "go 2" calls onGo with 2.
            if (event.rfind("go ", 0) == 0)
                PlayBoard::onGo.Call(std::stoi(event.substr(3)));
            else if (event == "stop")
                PlayBoard::onStop.Call();
            else if (event == "clean")
                PlayBoard::onCleanBoard.Call();
            else
                NewCombi(event);
        }
        EXPECT_EQ(Queued(), c.queued);
    }
}

TEST_F(ScreenEffectQueueTest, TheAnnouncementShownIsNotRemovedByANewcomer) {
    ASSERT_TRUE(manager);
    NewCombi("삼광");
    ASSERT_TRUE(UIScreenEffectManager::PlayNext());
    // The first 삼광 has left the queue and is showing, so this one puts the same rule in the queue
    // a second time. 오광 must then remove the waiting entry and leave the showing one alone.
    NewCombi("삼광");
    NewCombi("오광");
    EXPECT_EQ(Queued(), std::vector<std::string>{"Combi 오광"});
    EXPECT_TRUE(Effect("Combi 삼광")->activeSelf());
}

TEST_F(ScreenEffectQueueTest, APlayOfAnEmptyQueueAnswersAtOnceAndAFullOneAfterEachAnnouncementEnded) {
    ASSERT_TRUE(manager);
    int finished = 0;
    // The same listener is handed to both plays below, so the counter reads 1 after the empty play
    // and 2 after the full one.
    Zendra::EventEx::On<> onFinished([&] { ++finished; });
    PlayBoard::onPlayScreenEffects.Call(onFinished);
    // No frame has run since the call: with nothing queued, the answer has to come from within it,
    // or the board would wait for nothing.
    EXPECT_EQ(finished, 1);

    NewCombi("홍단");
    PlayBoard::onStop.Call();
    PlayBoard::onPlayScreenEffects.Call(onFinished);
    EXPECT_TRUE(Effect("Combi 홍단")->activeSelf());
    Frames(60, 1.0 / 60);  // 1 s: the first still shows
    EXPECT_EQ(finished, 1);
    // 90 frames, 1.5 s in all: the first announcement has ended and the queue has moved on to the
    // second by itself.
    Frames(30, 1.0 / 60);
    EXPECT_FALSE(Effect("Combi 홍단")->activeSelf());
    EXPECT_TRUE(Effect("Stop")->activeSelf());
    // Another 1.5 s outlasts the second announcement. Only now may the listener run, and only once
    // for the whole queue.
    Frames(90, 1.0 / 60);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(Effect("Stop")->activeSelf());
    EXPECT_FALSE(UIScreenEffectManager::isQueuePlaying());
}

TEST_F(ScreenEffectQueueTest, AnAnnouncementStoppedEarlyAndShownAgainRunsItsFullTime) {
    ASSERT_TRUE(manager);
    engine::Entity* stop = Effect("Stop");
    PlayBoard::onStop.Call();
    ASSERT_TRUE(UIScreenEffectManager::PlayNext());
    Frames(30, 1.0 / 60);  // 0.5 s into its 1.2 s
    PlayBoard::onStop.Call();
    ASSERT_TRUE(UIScreenEffectManager::PlayNext());  // stopped early, shown again
    Frames(60, 1.0 / 60);                            // past the first showing's end, 1 s into the second
    EXPECT_TRUE(stop->activeSelf());
    // 80 frames, about 1.33 s, since the second showing began, which is past the full 1.2 s. A
    // timer left over from the first showing would have ended it at 0.7 s, before the check above.
    Frames(20, 1.0 / 60);
    EXPECT_FALSE(stop->activeSelf());
}

TEST_F(ScreenEffectQueueTest, ANewHandEmptiesTheQueueAndHidesWhatShows) {
    ASSERT_TRUE(manager);
    PlayBoard::onStop.Call();
    PlayBoard::onGo.Call(1);
    // Leaves Stop showing and Go waiting, so the new hand has both a visible announcement and a
    // queued one to clear.
    ASSERT_TRUE(UIScreenEffectManager::PlayNext());
    PlayBoard::onStartPlay.Call();
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(Effect("Stop")->activeSelf());
    EXPECT_FALSE(UIScreenEffectManager::isQueuePlaying());
}

TEST_F(ScreenEffectQueueTest, TheGoPictureIsChosenWhenTheGoIsCalledAndALargerCountShowsTheLast) {
    ASSERT_TRUE(manager);
    auto* go = Effect("Go")->GetComponent<UIScreenEffectGo>();
    ASSERT_TRUE(go);
    // The list is indexed by the go count itself, so it has one entry more than the highest count;
    // the loop below starts at 1 and leaves index 0 unchecked.
    ASSERT_EQ(go->CountSprite.size(), static_cast<std::size_t>(ScreenEffectScreens::MAX_GO_COUNT + 1));
    for (int count = 1; count <= ScreenEffectScreens::MAX_GO_COUNT; ++count)
        EXPECT_FALSE(go->CountSprite[count].empty()) << count;
    // The picture and text are checked without playing the queue: they have to be set when the
    // event comes in, not when the announcement is shown.
    PlayBoard::onGo.Call(1);
    EXPECT_EQ(go->CountImage->sprite(), ScreenEffectScreens::GoSprite(1));
    EXPECT_EQ(go->m_txtCount->text(), "1고");
    EXPECT_FALSE(go->isPlaying());  // it waits for its turn
    // A count above the list is held at its last entry, so five past the maximum shows the picture
    // of the maximum.
    PlayBoard::onGo.Call(ScreenEffectScreens::MAX_GO_COUNT + 5);
    EXPECT_EQ(go->CountImage->sprite(), ScreenEffectScreens::GoSprite(ScreenEffectScreens::MAX_GO_COUNT));
    // An empty list gives an empty name instead of an index outside it, and a count of 0 does not
    // slip to the first real picture, "a".
    EXPECT_EQ(UIScreenEffectGo::SpriteFor({}, 3), "");
    EXPECT_EQ(UIScreenEffectGo::SpriteFor({"", "a", "b"}, 0), "");
}

TEST_F(ScreenEffectQueueTest, DestroyingTheManagerEmptiesTheQueueAndLetsAWaitingBoardGoOn) {
    ASSERT_TRUE(manager);
    int finished = 0;
    NewCombi("청단");
    PlayBoard::onStop.Call();
    // The listener refers to the local counter, so it has to be answered before the test returns.
    // The count of 0 that follows shows the play is still running when the scene is destroyed.
    PlayBoard::onPlayScreenEffects.Call(Zendra::EventEx::On<>([&] { ++finished; }));
    EXPECT_EQ(finished, 0);
    engine.Destroy(canvas);
    // The checks come one frame after Destroy, so the removal need not be complete when that call
    // returns.
    Frames(1);
    EXPECT_TRUE(UIScreenEffectManager::queue().empty());
    EXPECT_EQ(UIScreenEffectManager::playing(), nullptr);
    EXPECT_EQ(finished, 1);
    // Nothing of the destroyed scene answers any more.
    EXPECT_TRUE(PlayBoard::onPlayScreenEffects.isEmpty());
    // The events are static and can still be raised without a scene. If a listener had stayed
    // behind, these calls would queue something again or reach a destroyed object.
    PlayBoard::onStop.Call();
    NewCombi("청단");
    EXPECT_TRUE(UIScreenEffectManager::queue().empty());
}

TEST_F(ScreenEffectQueueTest, AManagerThatIsNotActiveAnswersAPlayAtOnce) {
    ASSERT_TRUE(manager);
    PlayBoard::onStop.Call();
    manager->setEnabled(false);
    int finished = 0;
    // Called directly, so the result does not depend on whether a disabled manager still listens
    // to the event. The stop reserved beforehand must be dropped as well, not kept for a later
    // play.
    manager->OnPlayScreenEffects(Zendra::EventEx::On<>([&] { ++finished; }));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(UIScreenEffectManager::queue().empty());
}

}  // namespace

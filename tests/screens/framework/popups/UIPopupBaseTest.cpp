/*
 * Checks the common base of the popups: the order of its steps, its callback, its share in the
 * clock's pauses and its static requests. The helper popup and the callbacks write into one shared
 * list as they run, each line with the state at that moment. Comparing the list checks order and
 * state together. Most tests get their popup from Place(), which hides it before they open it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/time/TimeManager.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "screens/framework/popups/UIPopupGlobal.h"
#include "tests/screens/framework/popups/PopupFixture.h"

using Zendra::TimeManager;
using Zendra::UIPopupBase;
namespace EventEx = Zendra::EventEx;

namespace {

// Writes down what it does and in what state: the sounds it plays, whether it was shown then and whether
// the clock was paused.
class Recorded : public Zendra::UIPopupGlobal<Recorded> {
public:
    // Borrowed from the fixture and null until Place() sets it. A popup added without Place()
    // writes nothing.
    std::vector<std::string>* heard = nullptr;
    void PlaySoundOpen() override { Note("open sound"); }
    void PlaySoundClose() override { Note("close sound"); }
    void Note(const std::string& what) {
        if (heard)
            heard->push_back(what + (isOpend() ? " shown" : " hidden") +
                             (TimeManager::isGamePaused() ? " paused" : " running"));
    }
};

class UIPopupBaseTest : public popup_testing::PopupTest {
protected:
    Recorded* Place(const char* name = "Popup", bool bPause = true) {
        engine::Entity* entity = engine::Entity::Create(name, canvas);
        auto* made = entity->AddComponent<Recorded>();
        made->heard = &heard;
        made->m_bPauseOnOpen = bPause;
        // An active entity counts as an open popup, so it has to be closed before a test can open
        // it. The silent way keeps a close sound out of the list.
        made->CloseSilently();  // placed shown
        return made;
    }
    EventEx::On<> Callback(const std::string& name) {
        // Notes the clock only. CloseSilently() leaves out the sound but still runs this callback.
        return
            [this, name] { heard.push_back(name + (TimeManager::isGamePaused() ? " paused" : " running")); };
    }
};

TEST_F(UIPopupBaseTest, CloseHidesThenSoundsThenReleasesTheClockThenCallsBack) {
    Recorded* popup = Place();
    popup->Open(Callback("closed"));
    EXPECT_TRUE(popup->isOpend());
    EXPECT_TRUE(TimeManager::isGamePaused());
    popup->Close();
    // The open sound plays once the popup is shown but before the clock stops. On closing, the
    // sound comes while the clock is still paused, and the callback last, when it runs again.
    EXPECT_EQ(heard, (std::vector<std::string>{"open sound shown running", "close sound hidden paused",
                                               "closed running"}));
    // Closed again: no sound, no callback.
    popup->Close();
    popup->CloseSilently();
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(UIPopupBaseTest, ReopeningReplacesTheCallbackWithoutSoundOrSecondPause) {
    Recorded* popup = Place();
    // The pauses are counted: this one makes 1 and opening makes 2. Reopening must not make 3, so
    // that closing returns to 1 ("second paused") and a single ResumeGame() reaches 0.
    TimeManager::PauseGame(true);  // somebody else's pause, which must outlive the popup's
    popup->Open(Callback("first"));
    popup->Open(Callback("second"));
    EXPECT_EQ(heard, (std::vector<std::string>{"open sound shown paused"}));
    popup->CloseSilently();
    EXPECT_EQ(heard.back(), "second paused");
    TimeManager::ResumeGame();
    EXPECT_FALSE(TimeManager::isGamePaused());
    // Open() clears an earlier callback.
    popup->Open(Callback("stale"));
    popup->CloseSilently();
    // Drops the line "stale" wrote when it ran, so that a second run of it would show in the list.
    heard.clear();
    popup->Open();
    popup->CloseSilently();
    EXPECT_EQ(heard, (std::vector<std::string>{"open sound shown running"}));
}

TEST_F(UIPopupBaseTest, ACallbackRunsOnceAndMayOpenThePopupAgain) {
    Recorded* popup = Place();
    int first = 0;
    popup->Open([&] {
        ++first;
        // Opens the popup from inside its own closing. The new opening must keep its callback and
        // its pause although Close() has not returned yet.
        popup->Open(Callback("again"));
    });
    popup->Close();
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(popup->isOpend());
    EXPECT_TRUE(TimeManager::isGamePaused());
    popup->CloseSilently();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(heard.back(), "again running");
    popup->CloseSilently();
    EXPECT_EQ(first, 1);
}

TEST_F(UIPopupBaseTest, DestroyedWhileOpenLeavesNoPauseNoCallbackAndNoListener) {
    for (bool bImmediate : {false, true}) {
        SCOPED_TRACE(bImmediate ? "destroyed at once" : "destroyed at the end of the frame");
        Recorded* popup = Place();
        bool called = false;
        ASSERT_TRUE(Recorded::RequestOpen([&] { called = true; }));
        ASSERT_TRUE(TimeManager::isGamePaused());
        if (bImmediate)
            engine.DestroyImmediate(popup->entity());
        else {
            engine.Destroy(popup->entity());
            // Destroy() takes effect at the end of the frame, so one has to pass before the
            // checks. DestroyImmediate() needs none.
            Frames(1);
        }
        EXPECT_FALSE(TimeManager::isGamePaused());
        EXPECT_FALSE(called);
        EXPECT_EQ(Recorded::GetPopup(), nullptr);
        EXPECT_FALSE(Recorded::RequestOpen(Callback("nobody")));
        EXPECT_FALSE(Recorded::RequestClose());
        // Both request events are static and outlive the popup. A listener left in them would be
        // called on a destroyed object.
        EXPECT_TRUE(Recorded::onReqOpen.isEmpty());
        EXPECT_TRUE(Recorded::onReqClose.isEmpty());
    }
}

TEST_F(UIPopupBaseTest, RequestsReachEveryPlacedInstanceAndTheLastWokenIsThePopup) {
    EXPECT_FALSE(Recorded::RequestOpen(Callback("nobody")));
    Recorded* first = Place("First", false);
    Recorded* second = Place("Second", false);
    EXPECT_EQ(Recorded::GetPopup(), second);
    ASSERT_TRUE(Recorded::RequestOpen(nullptr));
    EXPECT_TRUE(first->isOpend());
    EXPECT_TRUE(second->isOpend());
    EXPECT_TRUE(Recorded::RequestClose());
    EXPECT_FALSE(first->isOpend());
    // Closing closed popups still finds them.
    EXPECT_TRUE(Recorded::RequestClose());
}

TEST_F(UIPopupBaseTest, MissingRootFallsBackToItsOwnEntityAndAnotherRootIsShownInstead) {
    engine::Entity* root = engine::Entity::Create("Root", canvas);
    // Inactive from the start, so that its later activation can only come from Open().
    root->SetActive(false);
    engine::Entity* owner = engine::Entity::Create("Owner", canvas);
    auto* popup = owner->AddComponent<UIPopupBase>();
    EXPECT_TRUE(popup->isOpend());  // its own entity, placed active
    popup->CloseSilently();
    EXPECT_FALSE(owner->activeSelf());

    engine::Entity* other = engine::Entity::Create("Other", canvas);
    auto* rooted = other->AddComponent<Recorded>();
    // With a root set, opening and closing switch that entity alone, and the popup's own entity
    // stays active.
    rooted->m_objRoot = root;
    rooted->Open();
    EXPECT_TRUE(root->activeSelf());
    rooted->Close();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(other->activeSelf());
}

}  // namespace

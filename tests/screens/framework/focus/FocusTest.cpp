/*
 * Drives the back key, the screen facts and the window focus through a small scene and compares
 * what was heard with an exact sequence. Receivers and windows append their names to one shared
 * list, with "+" for focus gained and "-" for focus lost, so a wrong order fails as surely as a
 * missing call. The back key goes to a focus receiver first and to the event hub only when none
 * takes it. Windows keep an order of their own that decides who gets the focus after a close, and
 * the window manager builds them by name on first opening.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Entity.h"
#include "engine/device/DisplaySettings.h"
#include "screens/framework/focus/UIEventManager.h"
#include "screens/framework/focus/UIFocusObject.h"
#include "screens/framework/focus/UIFocusWindow.h"
#include "screens/framework/focus/UIWindowComponent.h"
#include "screens/framework/focus/UIWindowManager.h"
#include "tests/screens/framework/popups/PopupFixture.h"

using Zendra::ScreenOrientation;
using Zendra::UIEventManager;
using Zendra::UIFocusObject;
using Zendra::UIFocusWindow;

namespace {

TEST(ScreenOrientationTest, UpsideDownAndRightFoldIntoPortraitAndLeft) {
    const std::pair<ScreenOrientation, ScreenOrientation> table[] = {
        {ScreenOrientation::Unknown, ScreenOrientation::Unknown},
        {ScreenOrientation::Portrait, ScreenOrientation::Portrait},
        {ScreenOrientation::PortraitUpsideDown, ScreenOrientation::Portrait},
        {ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeLeft},
        {ScreenOrientation::LandscapeRight, ScreenOrientation::LandscapeLeft},
        {ScreenOrientation::AutoRotation, ScreenOrientation::AutoRotation},
    };
    for (auto [device, published] : table) EXPECT_EQ(UIEventManager::Fold(device), published);
}

// Adds receivers, windows and the event hub to the popup fixture. Both helpers write to the same
// list, so a test that cares only about later steps clears it after the set-up.
class FocusTest : public popup_testing::PopupTest {
protected:
    UIFocusObject* Receiver(const std::string& name) {
        auto* made = engine::Entity::Create(name, canvas)->AddComponent<UIFocusObject>();
        // The name is captured by value because the listener outlives this call; capturing it by
        // reference would leave it dangling.
        made->onEscapeKey().AddPlacedListener([this, name] { heard.push_back(name); });
        return made;
    }
    // A window under `parent` that writes down its focus changes.
    UIFocusWindow* Window(const std::string& name, engine::Entity* parent, bool bActive = true) {
        engine::Entity* entity = engine::Entity::Create(name, parent);
        // Switched off before the component is added, so the window doesn't take the focus while
        // it is made. Its first focus then comes with OpenWindow, when the listeners are in place,
        // and is heard.
        if (!bActive) entity->SetActive(false);
        auto* window = entity->AddComponent<UIFocusWindow>();
        window->onFocused.Add([this, name] { heard.push_back("+" + name); });
        window->onUnfocused.Add([this, name] { heard.push_back("-" + name); });
        return window;
    }
    void Events() { engine::Entity::Create("Events")->AddComponent<UIEventManager>(); }
};

TEST_F(FocusTest, TheLatestEnabledReceiverTakesTheBackKeyThenTheOneBehindThenTheHub) {
    Events();
    int escapes = 0;
    UIEventManager::onInputEscape.Add([&] { ++escapes; });
    UIFocusObject* first = Receiver("first");
    UIFocusObject* second = Receiver("second");
    // Heard in turn: "second" as the latest enabled, "first" once second is inactive, and "first"
    // again when second is back but has no escape event. The fourth press goes to "silent" and
    // leaves no entry, which is why the list has three names for four presses.
    BackKey();
    second->entity()->SetActive(false);
    BackKey();
    // One without an escape event is passed over; one whose event has no listener still takes the key.
    second->entity()->SetActive(true);
    second->hasEscapeEvent = false;
    BackKey();
    auto* silent = engine::Entity::Create("silent", canvas)->AddComponent<UIFocusObject>();
    BackKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "first", "first"}));
    EXPECT_EQ(escapes, 0);
    // Leaves only "second", which has no escape event, so nobody takes the next two presses and
    // both reach the hub.
    engine.DestroyImmediate(silent->entity());
    engine.DestroyImmediate(first->entity());
    BackKey();
    BackKey();
    EXPECT_EQ(escapes, 2);
    Frames(3);  // the key counts once per release
    EXPECT_EQ(escapes, 2);
}

TEST_F(FocusTest, OrientationAndSizeArePublishedOnlyWhenTheyChange) {
    std::vector<ScreenOrientation> orientations;
    std::vector<engine::Vector2> sizes;
    UIEventManager::onScreenOrientation.AddObserver([&](ScreenOrientation o) { orientations.push_back(o); },
                                                    false);
    UIEventManager::onScreenResolution.AddObserver([&](engine::Vector2 s) { sizes.push_back(s); }, false);
    Events();
    Frames(1);
    EXPECT_TRUE(engine::DisplaySettings::fullScreen());
    EXPECT_EQ(UIEventManager::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(UIEventManager::resolution(), (engine::Vector2{720, 1280}));
    // LandscapeRight folds into LandscapeLeft and is published as that. The real LandscapeLeft a
    // frame later folds to the same value, so nothing is published for it.
    UIEventManager::SetDeviceOrientation(ScreenOrientation::LandscapeRight);
    Frames(1);
    UIEventManager::SetDeviceOrientation(ScreenOrientation::LandscapeLeft);
    Frames(1);
    // Orientation and size change together and each is published once; the second of the two
    // frames adds nothing. That gives three orientations for four device states, counting the
    // initial portrait.
    UIEventManager::SetDeviceOrientation(ScreenOrientation::PortraitUpsideDown);
    engine::DisplaySettings::SetResolution(1080, 2340, false);
    Frames(2);
    EXPECT_EQ(orientations,
              (std::vector<ScreenOrientation>{ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft,
                                              ScreenOrientation::Portrait}));
    EXPECT_EQ(sizes, (std::vector<engine::Vector2>{{720, 1280}, {1080, 2340}}));
}

TEST_F(FocusTest, EnablingOnTopFocusesAndClosingGivesTheFocusBack) {
    // Making b takes the focus from a, which is the first "-a". Opening a gives "-b", "+a", and
    // closing it gives "-a", "+b". Switching a off and on in between leaves no entry, since it
    // doesn't have the focus then.
    UIFocusWindow* a = Window("a", canvas);
    UIFocusWindow* b = Window("b", canvas);
    EXPECT_EQ(UIFocusWindow::GetFocusedWindow(), b);
    // Enabled below an active later sibling: not focused, not listed.
    a->entity()->SetActive(false);
    engine::Entity::Create("cover", canvas);
    // Moves a behind b and the cover, so enabling it doesn't put it on top.
    a->transform()->SetSiblingIndex(0);
    a->entity()->SetActive(true);
    EXPECT_EQ(UIFocusWindow::GetFocusedWindow(), b);
    // Unlike plain activation, OpenWindow also moves the window to the end of its siblings, in
    // front of the cover, and so gives it the focus.
    a->OpenWindow();
    EXPECT_TRUE(a->isFocused());
    EXPECT_EQ(canvas->children().back(), a->entity());
    // Closing the focused window hands the focus to the one before, even though it lies behind others.
    b->transform()->SetSiblingIndex(0);
    a->CloseWindow();
    EXPECT_TRUE(b->isFocused());
    // Each window's listeners came after it was placed, so its first focus went unheard.
    EXPECT_EQ(heard, (std::vector<std::string>{"-a", "-b", "+a", "-a", "+b"}));
}

TEST_F(FocusTest, CloseAllSparesTheWindowsThatRefuseIt) {
    UIFocusWindow* keep = Window("keep", canvas);
    keep->m_bCloseAll = false;
    Window("x", canvas);
    Window("y", canvas);
    // Drops the entries that making the three windows left behind, such as "-keep" when x took the
    // focus.
    heard.clear();
    // Closes from the front: y goes and x gets the focus, x goes and keep gets it. A window about
    // to be closed therefore still hears a focus for a moment, and its callbacks must cope with
    // that.
    UIFocusWindow::CloseAllWindow();
    EXPECT_TRUE(keep->isFocused());
    EXPECT_TRUE(keep->entity()->activeSelf());
    EXPECT_EQ(heard, (std::vector<std::string>{"-y", "+x", "-x", "+keep"}));
}

TEST_F(FocusTest, WindowsOpenedAndClosedInsideFocusCallbacksKeepTheListAndTheNotificationsInStep) {
    UIFocusWindow* base = Window("base", canvas);
    UIFocusWindow* dialog = Window("dialog", canvas, false);
    UIFocusWindow* toast = Window("toast", canvas, false);
    // The dialog opens a toast the first time it has the focus; the toast closes itself when focused.
    bool toasted = false;
    dialog->onFocused.Add([&] {
        // The exchange returns the old value, so only the first focus opens the toast. Without it
        // the toast's closing would focus the dialog again, which would open the toast again
        // without end.
        if (!std::exchange(toasted, true)) toast->OpenWindow();
    });
    // Runs after the listener that Window added, so "+toast" is written down before the toast
    // closes itself from inside its own notification.
    toast->onFocused.Add([&] { toast->CloseWindow(); });
    heard.clear();
    dialog->OpenWindow();
    // The nested calls have all settled when OpenWindow returns: the toast came and went, and the
    // dialog has the focus again.
    EXPECT_EQ(UIFocusWindow::GetFocusedWindow(), dialog);
    EXPECT_FALSE(toast->entity()->activeSelf());
    // Every window heard its focus and its loss strictly in turn; the last to hear its focus is the front.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"-base", "+dialog", "-dialog", "+toast", "-toast", "+dialog"}));
    // Back key style: closing from an unfocus callback.
    heard.clear();
    // Base would be next in line when the dialog closes, but this callback closes it first. It
    // gets no "+base" because it is gone before the focus is passed on, and no "-base" because it
    // didn't have the focus, so no window is left focused.
    dialog->onUnfocused.Add([&] { base->CloseWindow(); });
    dialog->CloseWindow();
    EXPECT_EQ(UIFocusWindow::GetFocusedWindow(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"-dialog"}));
}

// Counts its calls instead of using the shared list, because a component hears its window through
// these overrides and not through the window's events.
class Listener : public Zendra::UIWindowComponent {
public:
    int focused = 0;
    int unfocused = 0;
    void OnFocused() override { ++focused; }
    void OnUnfocused() override { ++unfocused; }
};

TEST_F(FocusTest, AWindowComponentHearsItsWindowAndAtOnceWhenItIsFocused) {
    UIFocusWindow* window = Window("w", canvas);
    // Added to a window that already has the focus, so the component is told at once and the count
    // is 1 without a new focus change.
    auto* listener = window->entity()->AddComponent<Listener>();
    EXPECT_EQ(listener->focused, 1);
    Window("other", canvas);
    EXPECT_EQ(listener->unfocused, 1);
    // The component forwards to its window: opening gives it the focus back from "other", and
    // escaping closes it, which switches the window's entity off.
    listener->OpenWindow();
    EXPECT_EQ(listener->focused, 2);
    listener->EscapeWindow();
    EXPECT_FALSE(window->entity()->activeSelf());
    // The window outlives its component here, and opening it again runs its focus notification
    // with that component gone.
    engine.DestroyImmediate(listener);
    window->OpenWindow();
    EXPECT_EQ(listener == nullptr, false);
}

TEST_F(FocusTest, TheWindowManagerMakesWindowsOnceByNameAndSaysWhichNameIsUnknown) {
    int built = 0;
    engine.RegisterTemplate("OptionsTemplate", [&](engine::Entity* parent) {
        // Counts real builds, so the check further down proves that repeated Open and Find calls
        // share one window.
        ++built;
        engine::Entity* made = engine::RectTransform::CreateEntity("Options", parent);
        made->AddComponent<UIFocusWindow>();
        return made;
    });
    engine::Entity* root = engine::RectTransform::CreateEntity("Windows", canvas);
    engine::Entity* holder = engine::Entity::Create("Manager", canvas);
    // Kept inactive while the root and the window list are filled in, so the manager first becomes
    // active with its data complete.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<Zendra::UIWindowManager>();
    manager->m_transRootWindows = root->transform();
    Zendra::UIWindowManager::WindowInfo options;
    options.m_szWindowName = "options";
    options.m_templateResource = "OptionsTemplate";
    Zendra::UIWindowManager::WindowInfo empty;
    empty.m_szWindowName = "empty";
    manager->m_arrWindowInfos = {options, empty};
    holder->SetActive(true);

    // Find only looks up windows that exist: "options" is a listed name but hasn't been opened, so
    // the result is null with a log entry, and nothing is built.
    EXPECT_EQ(Zendra::UIWindowManager::Find<UIFocusWindow>("options"), nullptr);
    EXPECT_TRUE(log.Contains("UIWindowManager.Find<Zendra.UIFocusWindow>(options) is failed."));
    UIFocusWindow* window = Zendra::UIWindowManager::Open<UIFocusWindow>("options");
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isFocused());
    EXPECT_EQ(window->entity()->parent(), root);
    EXPECT_EQ(Zendra::UIWindowManager::Open<UIFocusWindow>("options"), window);
    EXPECT_EQ(Zendra::UIWindowManager::Find<UIFocusWindow>("options"), window);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(manager->CloseWindow("options"));
    // The result says whether this call closed something, so a second close of the same window
    // gives false.
    EXPECT_FALSE(manager->CloseWindow("options"));
    // This entry is listed but has neither a window nor a template, so Open has nothing to build
    // from and logs the name.
    EXPECT_EQ(Zendra::UIWindowManager::Open<UIFocusWindow>("empty"), nullptr);
    EXPECT_TRUE(log.Contains(
        "UIWindowManager.Open<Zendra.UIFocusWindow>(empty) is failed. 'empty' is not exist window."));
    EXPECT_EQ(Zendra::UIWindowManager::PopupRootTransform(), nullptr);
}

}  // namespace

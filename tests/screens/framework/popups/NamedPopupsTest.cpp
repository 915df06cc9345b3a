/*
 * Opens popups by name and follows them through reuse, clicking, closing and removal, then does
 * the same for the top layer with its notice, waiting indicator and fade. A name leads to one
 * popup: a second request under it changes the texts and adds its callback instead of building
 * another. The registry of names and the waiting count are reached through static calls, so they
 * aren't tied to one object in the scene. The fixture registers the templates and loads a
 * one-entry text table before a popup is made, because both are needed to build one with a
 * readable button.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text/StringLocalizer.h"
#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/framework/focus/UIWindowManager.h"
#include "screens/framework/popups/FrameworkPopups.h"
#include "screens/framework/popups/GlobalTopUI.h"
#include "screens/framework/popups/UIPopupSingle.h"
#include "tests/screens/framework/popups/PopupFixture.h"

using Zendra::FrameworkPopups;
using Zendra::GlobalTopUI;
using Zendra::UIPopup;
using Zendra::UIPopupSingle;

namespace {

class NamedPopupsTest : public popup_testing::PopupTest {
protected:
    NamedPopupsTest() {
        FrameworkPopups::RegisterTemplates(engine);
        // Gives the id OK a Korean text, which the button label is later compared with.
        Zendra::StringLocalizer::ParseTable("KEY_TEXT,TEXT_KOR,TEXT_ENG\nOK,확인,OK\n",
                                            Zendra::StringLocalizer::LANGUAGE::KOREAN);
    }
    ~NamedPopupsTest() override {
        // The table is static too, so an empty one is parsed to keep this entry from reaching
        // other tests.
        Zendra::StringLocalizer::ParseTable("", Zendra::StringLocalizer::LANGUAGE::KOREAN);
    }

    UIPopupSingle* Create(const std::string& name, const std::string& tag) {
        // The tag goes into the title, the message and the callback, so a check can tell which
        // request a text or a click came from.
        return UIPopupSingle::CreatePopup(FrameworkPopups::SINGLE_TEMPLATE, canvas->transform(), name,
                                          "제목 " + tag, "내용 " + tag,
                                          [this, tag] { heard.push_back(tag); });
    }
};

TEST_F(NamedPopupsTest, OneNameIsOnePopupAndItsClickRunsEveryRequestsCallbackOnce) {
    UIPopupSingle* first = Create("notice", "1");
    ASSERT_TRUE(first);
    Frames(1);  // a text shows its id once its binding has started
    EXPECT_EQ(first->m_uiButton.m_txtButton->text(), "확인");
    // The same name gives back the same popup with the new title, while the callbacks pile up: two
    // requests, two listeners.
    EXPECT_EQ(Create("notice", "2"), first);
    EXPECT_EQ(first->m_uiPopup.m_txtTitle->text(), "제목 2");
    EXPECT_EQ(first->m_uiButton.m_btnOK->onClick().listenerCount(), 2);
    EXPECT_TRUE(UIPopup::IsPopupOpened("notice"));
    // The first listener closes the popup, which empties the listeners; the second still runs.
    EXPECT_TRUE(first->m_uiButton.m_btnOK->Click());
    EXPECT_EQ(heard, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(UIPopup::IsPopupOpened("notice"));
    EXPECT_EQ(first->m_uiPopup.m_txtTitle->text(), "");
    EXPECT_EQ(first->m_uiButton.m_btnOK->onClick().listenerCount(), 0);
    // Closing emptied the texts and listeners, so another click reports false and no callback can
    // run twice.
    EXPECT_FALSE(first->m_uiButton.m_btnOK->Click());
}

TEST_F(NamedPopupsTest, ClosedByNameAndForgottenByTheRegistry) {
    UIPopupSingle* first = Create("notice", "1");
    // Closing by name doesn't count as pressing OK, so the callback isn't run; the empty list at
    // the end of the test confirms it for all three requests.
    UIPopup::ClosePopup("notice");
    EXPECT_FALSE(first->isOpened());
    EXPECT_EQ(first->m_uiPopup.m_txtMessage->text(), "");
    // An unknown name is simply ignored, so callers needn't ask first whether the popup is open.
    UIPopup::ClosePopup("nobody");
    EXPECT_FALSE(UIPopup::IsPopupOpened("nobody"));
    // Reused and shown again; after the registry is emptied a new one is made though the old one lives.
    EXPECT_EQ(Create("notice", "2"), first);
    EXPECT_TRUE(first->isOpened());
    // Forgets the names but leaves the popup entities in the scene, so anyone who empties the
    // registry still has to deal with those.
    UIPopup::ClearPopup();
    UIPopupSingle* fresh = Create("notice", "3");
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, first);
    // Destroyed: its name leaves the registry.
    engine.DestroyImmediate(fresh->entity());
    EXPECT_FALSE(UIPopup::IsPopupOpened("notice"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(NamedPopupsTest, ATemplateWithoutThePopupIsLoggedAndGivesNone) {
    engine.RegisterTemplate("Bare",
                            [](engine::Entity* parent) { return engine::Entity::Create("Bare", parent); });
    // The template builds an entity without a popup component. The caller gets null and must check
    // for it, and the name isn't registered.
    EXPECT_EQ(UIPopupSingle::CreatePopup("Bare", canvas->transform(), "bare", "a", "b", nullptr), nullptr);
    EXPECT_TRUE(log.Contains("has no popup component"));
    EXPECT_FALSE(UIPopup::IsPopupOpened("bare"));
}

TEST_F(NamedPopupsTest, TheTopLayerPutsItsNoticeUnderThePopupRootOrItsOwnPanel) {
    GlobalTopUI* layer = FrameworkPopups::PlaceTopLayer();
    // This shorter overload takes no title, and the popup gets "Notice". There is no window
    // manager yet, so it lands under the layer's own panel.
    layer->OpenOkPopUp("창을 닫을까요?", nullptr, false);
    ASSERT_TRUE(UIPopup::IsPopupOpened(GlobalTopUI::DEFAULT_OK_POPUP_NAME));
    Frames(1);
    engine::Entity* popup = layer->transformParentPanel->entity()->children().back();
    EXPECT_EQ(popup->GetComponent<UIPopupSingle>()->m_uiPopup.m_txtTitle->text(), "Notice");

    engine::Entity* root =
        engine::RectTransform::CreateEntity(Zendra::UIWindowManager::POPUP_ROOT_TRANSFORM_NAME, canvas);
    auto* manager = engine::Entity::Create("Windows", canvas)->AddComponent<Zendra::UIWindowManager>();
    // With a manager whose root has the popup root's name, the notice goes there instead. The
    // third request uses the same default name, so the root still has one child.
    manager->m_transRootWindows = root->transform();
    layer->OpenOkPopUp("second", "제목", "내용", nullptr, false);
    EXPECT_EQ(root->children().size(), 1u);
    layer->OpenOkPopUp("third", "제목", "내용", nullptr, true);
    EXPECT_EQ(root->children().size(), 1u);
    layer->CloseOkPopup();
    EXPECT_FALSE(UIPopup::IsPopupOpened(GlobalTopUI::DEFAULT_OK_POPUP_NAME));
    // Only the manager is destroyed and the root entity stays, which shows that the popup root is
    // reached through the manager and not by searching the scene.
    engine.DestroyImmediate(manager->entity());
    EXPECT_EQ(Zendra::UIWindowManager::PopupRootTransform(), nullptr);
}

TEST_F(NamedPopupsTest, WaitsCountNamesOnceAndTheIndicatorFollowsTheCount) {
    GlobalTopUI* layer = FrameworkPopups::PlaceTopLayer();
    Frames(1);
    struct Step {
        bool inc;
        int amount;
        const char* name;
        int count;
    };
    // A name counts once, so the second "load" adds nothing, and removing a name that isn't
    // waiting does nothing. Amounts of 0 or less are ignored, and taking 5 from 2 stops at 0. The
    // last three steps show that a name is dropped as a whole: "a" adds 3, its first removal takes
    // 1 and forgets it, and the next one leaves the 2 alone.
    const Step steps[] = {
        {true, 1, "load", 1}, {true, 1, "load", 1}, {false, 1, "never", 1}, {false, 1, "load", 0},
        {true, 0, "", 0},     {true, -3, "", 0},    {true, 2, "", 2},       {false, 5, "", 0},
        {false, 1, "", 0},    {true, 3, "a", 3},    {false, 1, "a", 2},     {false, 1, "a", 2},
    };
    for (const Step& step : steps) {
        if (step.inc)
            GlobalTopUI::IncWaiting(step.amount, step.name);
        else
            GlobalTopUI::DecWaiting(step.amount, step.name);
        EXPECT_EQ(GlobalTopUI::waitingCount(), step.count)
            << (step.inc ? "inc " : "dec ") << step.amount << " '" << step.name << "'";
        // The count changes at once, but the indicator is only checked after a frame has passed.
        Frames(1);
        EXPECT_EQ(layer->objIndicator->activeSelf(), step.count > 0);
        EXPECT_EQ(GlobalTopUI::isWaiting(), step.count > 0);
    }
}

TEST_F(NamedPopupsTest, TheFadeRunsOnUnscaledTimeAndStopsExactlyAtItsTarget) {
    GlobalTopUI* layer = FrameworkPopups::PlaceTopLayer();
    engine::CanvasGroup* group = layer->canvasGroup();
    ASSERT_TRUE(group);
    engine::Time::setTimeScale(0);  // the game is paused
    // Fades from 1 to 0 in half a second. 15 frames are a quarter of a second, so alpha is about
    // 0.5; 16 more pass the end by one frame, and the result must be exactly 0, not slightly
    // below.
    layer->SetVisibility(0, 0.5f);
    Frames(15);  // a quarter of a second
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    Frames(16);
    EXPECT_EQ(group->alpha(), 0.0f);
    Frames(30);
    EXPECT_EQ(group->alpha(), 0.0f);  // it stays there
    // Another fade replaces the running one; a duration of 0 or less sets the target at once.
    layer->SetVisibility(1, 10);
    Frames(3);
    // Replaces the fade of 10 seconds after three frames. The 60 frames that follow would show it
    // if the old fade were still running.
    layer->SetVisibility(0.25f, 0);
    EXPECT_EQ(group->alpha(), 0.25f);
    Frames(60);
    EXPECT_EQ(group->alpha(), 0.25f);
    layer->SetVisibility(1, -1);
    EXPECT_EQ(group->alpha(), 1.0f);
    // The time scale is static, so it is put back for whatever runs next.
    engine::Time::setTimeScale(1);
}

TEST_F(NamedPopupsTest, WithoutACanvasGroupTheFadeDoesNothing) {
    auto* layer = engine::Entity::Create("Bare")->AddComponent<GlobalTopUI>();
    EXPECT_EQ(layer->canvasGroup(), nullptr);
    // With no group there is nothing to fade, and running past the whole second shows that no
    // later frame touches the missing group either.
    layer->SetVisibility(0, 1);
    Frames(90);
    // This layer was made by hand without a popup template, so the request ends without a popup
    // and the name stays unregistered.
    layer->OpenOkPopUp("without a template", nullptr, false);
    EXPECT_FALSE(UIPopup::IsPopupOpened(GlobalTopUI::DEFAULT_OK_POPUP_NAME));
}

}  // namespace

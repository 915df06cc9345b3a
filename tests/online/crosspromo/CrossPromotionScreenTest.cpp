/*
 * Places the cross promotion popup and the banner button as the game's screen does and follows
 * both from hidden to clicked. The app list and the pictures come from a scripted server, and the
 * links the buttons open are collected by a scripted opener instead of leaving the app. Both parts
 * wait hidden until the list and their picture have arrived, so the test runs frames until they
 * are active before it reads or clicks anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "online/crosspromo/CrossPromotion.h"
#include "online/crosspromo/CrossPromotionInfo.h"
#include "online/crosspromo/CrossPromotionScreen.h"
#include "online/crosspromo/UIButtonOtherGame.h"
#include "services/ScriptedLinkOpener.h"
#include "tests/online/remote/RemoteContentFixture.h"

using Zendra::CrossPromotion;
using Zendra::CrossPromotionScreen;
using Zendra::UIButtonOtherGame;

namespace {

// Searches depth first and returns the first match below root, or null; root itself is not
// compared. The test uses the result directly, so the names it asks for have to exist under the
// popup.
engine::Entity* Named(engine::Entity* root, const std::string& name) {
    for (engine::Entity* child : root->children()) {
        if (child->name() == name) return child;
        if (engine::Entity* found = Named(child, name)) return found;
    }
    return nullptr;
}

class CrossPromotionScreenTest : public testing_support::RemoteContentTest {
protected:
    CrossPromotionScreenTest() {
        // The promotion's state is static and outlives a test, so it is cleared both here and in
        // the destructor.
        CrossPromotion::ResetState();
        // Whether the popup opens depends on the day of the month, so the date is fixed.
        clock().SetUtcTicks(engine::DateTime(2024, 2, 5, 9, 0, 0).Ticks());
        Script("/pic.png", {200, testing_support::PngBytes(), "image/png"});
        const std::string pic = server.url("/pic.png");
        // Three entries separate the two choices. The app's own entry names "Puzzle" as its target
        // and has a banner picture, yet must not be advertised to itself. "Puzzle" has a popup
        // picture but no banner, and "Cards" has a banner but is not the target, so popup and
        // banner must end up with different apps.
        Script("/apps.json",
               {200, R"({"items":[{"name":")" + engine::Application::productName() +
                         R"(","imageUrlBanner":")" + pic +
                         R"(","enable_GooglePlay":true,"targetProductName_GooglePlay":"Puzzle"},)"
                         R"({"name":"Puzzle","version":1,"imageUrl":")" +
                         pic +
                         R"(","urlGooglePlay":"https://store.example.com/puzzle"},)"
                         R"({"name":"Cards","version":1,"imageUrlBanner":")" +
                         pic + R"(","urlGooglePlay":"https://store.example.com/cards"}]})"});
        // Works on a copy with one address changed, so the other settings keep their values.
        Zendra::RemoteContentSettings settings = Zendra::RemoteContentSettings::Get();
        settings.crossPromotionUrl = server.url("/apps.json");
        Zendra::RemoteContentSettings::Override(settings);
        services::ILinkOpener::SetDefaultInstance(opener);
        canvas = engine::RectTransform::CreateEntity("Canvas");
        canvas->AddComponent<engine::Canvas>();
        static_cast<engine::RectTransform*>(canvas->transform())->setSizeDelta({720, 1280});
    }
    ~CrossPromotionScreenTest() override {
        // The default opener is global too; clearing it keeps later tests from recording into this
        // one.
        services::ILinkOpener::SetDefaultInstance(nullptr);
        CrossPromotion::ResetState();
    }

    std::shared_ptr<services::ScriptedLinkOpener> opener = std::make_shared<services::ScriptedLinkOpener>();
    engine::Entity* canvas;
};

TEST_F(CrossPromotionScreenTest, ThePopupOpensWithTheTargetAndTheBannerShowsAnotherAppOnceTheListArrives) {
    // The banner comes first, before any list: it waits hidden.
    UIButtonOtherGame* banner = CrossPromotionScreen::PlaceBanner(canvas);
    EXPECT_FALSE(banner->m_objButton->activeSelf());
    CrossPromotion* promotion = CrossPromotionScreen::Place(canvas);
    engine::Entity* popup = promotion->m_objPopup.get();
    EXPECT_FALSE(popup->activeSelf());
    // An assertion rather than an expectation, because the texts and clicks below make sense only
    // once both are shown.
    ASSERT_TRUE(FramesUntil([&] { return popup->activeSelf() && banner->m_objButton->activeSelf(); }));
    EXPECT_EQ(promotion->m_txtCrossGame->text(), "Puzzle");
    EXPECT_EQ(banner->currentCrossItem().name, "Cards") << "the only other app with a banner";

    // Following the link must leave the popup to be closed by its own button, so both are pressed
    // in turn and the hidden state is checked after the second.
    Named(popup, "ButtonCrossLink")->GetComponent<engine::Button>()->onClick().Invoke();
    Named(popup, "ButtonClose")->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_FALSE(popup->activeSelf());
    banner->m_btnCrossLink->onClick().Invoke();
    const std::string id = engine::Application::identifier();
    // The links appear in click order, popup first. They differ in the store address and in the
    // medium, "popup" or "UIButtonOtherGame", which tells apart where the player came from.
    EXPECT_EQ(opener->opened(),
              (std::vector<std::string>{
                  Zendra::CrossPromotionInfo::GenerateReferrerUrl("https://store.example.com/puzzle",
                                                                  "CrossPromotion", "popup", id),
                  Zendra::CrossPromotionInfo::GenerateReferrerUrl(
                      "https://store.example.com/cards", "CrossPromotion", "UIButtonOtherGame", id)}));
}

}  // namespace

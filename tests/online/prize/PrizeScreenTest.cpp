/*
 * Plays the prize screen through against a loopback server, from the downloaded document to the
 * popup and the button that closes it. The fixture clears the manager's static state, scripts the
 * document and its picture, and points the settings at the server. A test then calls Launch, which
 * places the screen and waits for the document, asks for the notice, and runs frames until a popup
 * shows. The stored winner input version decides between winner form and notice, so a test changes
 * it before asking.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlDesktopBridge.h"
#include "engine/text/Base64.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "online/prize/PrizeManager.h"
#include "online/prize/PrizeScreen.h"
#include "tests/online/remote/RemoteContentFixture.h"

using Zendra::PrizeManager;

namespace {

// Searches depth first and tests a child before that child's own descendants; the first match
// wins. The root itself is not tested, and null means that no descendant has the name.
engine::Entity* Named(engine::Entity* root, const std::string& name) {
    for (engine::Entity* child : root->children()) {
        if (child->name() == name) return child;
        if (engine::Entity* found = Named(child, name)) return found;
    }
    return nullptr;
}

// A 4 x 4 picture of one red.
std::string RedPng() {
    const auto bytes = engine::Base64::Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAEElEQVR42mM4IacBRwzEcQDBAxDhXItBgQAAAABJRU5ErkJggg="
        "=");
    // The iterator pair keeps zero bytes, which a copy from a C string would stop at.
    return std::string(bytes->begin(), bytes->end());
}

class PrizeScreenTest : public testing_support::RemoteContentTest {
protected:
    PrizeScreenTest() {
        // The manager's state is static and outlives a test, so it is cleared here and again in
        // the destructor.
        PrizeManager::ResetState();
        PrizeManager::EntryEventVersion().setValue(-1);
        PrizeManager::EntryCount().setValue(0);
        PrizeManager::WinnerInputVersion().setValue(-1);
        // Pins the clock to noon UTC on 5 January 2024, so the result does not depend on the day
        // of the run.
        clock().SetUtcTicks(engine::DateTime(2024, 1, 5, 12, 0, 0).Ticks());
        Script("/pic.png", {200, RedPng(), "image/png"});
        Script(
            "/prize.json",
            {200,
             R"({"items":[{"name":")" + engine::Application::productName() +
                 R"(","eventName":"봄","version":2,"imageUrl":")" + server.url("/pic.png") +
                 R"(","imageVersion":1,"eventPopupTitle":"상품 이벤트","eventMessage":"응모하세요",)"
                 R"("eventButtonText":"자세히","enable":true,"enable_Winner":true,"Winners":"scripted-player"}]})"});
        // Starts from the settings the base constructor has already overridden, so its
        // local-sources switch and its limits stay in force and only the document address changes.
        Zendra::RemoteContentSettings settings = Zendra::RemoteContentSettings::Get();
        settings.prizeDocumentUrl = server.url("/prize.json");
        Zendra::RemoteContentSettings::Override(settings);
        canvas = engine::RectTransform::CreateEntity("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* rect = static_cast<engine::RectTransform*>(canvas->transform());
        rect->setPivot({0, 0});
        rect->setSizeDelta({720, 1280});
    }
    // The notice test installs a bridge that lives on its own stack. The pointer has to be dropped
    // here, even after a failed assertion, before another test can reach it.
    ~PrizeScreenTest() override {
        engine::DesktopBridge::Install(nullptr);
        PrizeManager::ResetState();
    }

    PrizeManager* Launch() {
        PrizeManager* manager = Zendra::PrizeScreen::Place(canvas);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a pointer. After a timeout the test therefore goes on with the manager.
        EXPECT_TRUE(FramesUntil([&] { return !PrizeManager::s_PrizeInfo.name.empty(); }));
        return manager;
    }
    void Click(engine::Entity* root, const std::string& name) {
        // Invokes the handler directly, without a touch or a hit test, so the name must belong to
        // a button below the root.
        Named(root, name)->GetComponent<engine::Button>()->onClick().Invoke();
    }

    engine::Entity* canvas;
};

TEST_F(PrizeScreenTest, PlacedHiddenTheWinnerFormOpensWithItsFieldsCappedAndCleanAndItsControlsWired) {
    PrizeManager* manager = Launch();
    EXPECT_FALSE(manager->NoticePopupObj->activeSelf());
    EXPECT_FALSE(manager->WinnerPopupObj->activeSelf());
    EXPECT_FALSE(manager->PrizeNoti->entity()->activeSelf());
    manager->RequestShowNotice();
    ASSERT_TRUE(FramesUntil([&] { return manager->WinnerPopupObj->activeSelf(); }));
    engine::Entity* form = manager->WinnerPopupObj.get();
    EXPECT_TRUE(manager->AgreeCheckBox_Empty->activeSelf());
    Click(form, "AgreeCheckBox");
    EXPECT_TRUE(manager->IsAgree);
    EXPECT_TRUE(manager->AgreeCheckBox_OK->activeSelf());

    // The tab inside the name and the control character at its end are both dropped, which leaves
    // the three syllables.
    manager->NameInputField->setText("홍\t길동\x01");
    EXPECT_EQ(manager->NameInputField->text(), "홍길동");
    // Forty digits are cut to the limit. The check works only while MAX_PHONE_LENGTH is at most
    // 40, since a shorter input would not be cut.
    manager->PhoneNumberInputField->setText(std::string(40, '1'));
    EXPECT_EQ(manager->PhoneNumberInputField->text(), std::string(PrizeManager::MAX_PHONE_LENGTH, '1'));
    EXPECT_EQ(manager->EmailInputField->characterLimit(), static_cast<int>(PrizeManager::MAX_EMAIL_LENGTH));

    Script("/winner", {200, "ok"});
    Click(form, "ButtonReject");
    EXPECT_FALSE(form->activeSelf());
}

TEST_F(PrizeScreenTest, TheNoticeShowsItsTextsAndPictureAndItsCloseButtonHidesIt) {
    PrizeManager::WinnerInputVersion().setValue(2);  // answered: the notice comes instead
    std::string error;
    // The picture has the canvas's size, 720 by 1280.
    auto renderer = engine::Renderer::CreateOffscreen(720, 1280, engine::RenderSettings{}, &error);
    ASSERT_TRUE(renderer) << error;
    engine::SdlDesktopBridge bridge(*renderer);
    engine::DesktopBridge::Install(&bridge);
    PrizeManager* manager = Launch();
    manager->RequestShowNotice();
    ASSERT_TRUE(FramesUntil([&] { return manager->NoticePopupObj->activeSelf(); }));
    EXPECT_EQ(manager->NoticeTitleText->text(), "상품 이벤트");
    EXPECT_EQ(manager->NoticeMessageText->text(), "응모하세요");
    EXPECT_EQ(manager->NoticeButtonText->text(), "자세히");

    Frames(1);
    renderer->Draw(engine);
    const auto picture = renderer->ScreenRect(*manager->ImgNotice->entity()).center();
    const engine::Color32 red = renderer->PixelAt(static_cast<int>(picture.x), static_cast<int>(picture.y));
    // Loose bounds accept small shifts from scaling or blending, yet still tell the red picture
    // from a white or dark area.
    EXPECT_GT(red.r, 180);
    EXPECT_LT(red.g, 60);
    // The point (10, 10) is near the corner, outside the popup's panel. A channel sum below 60
    // means nearly black, so the blocker covers the screen there.
    const engine::Color32 blocked = renderer->PixelAt(10, 10);
    EXPECT_LT(blocked.r + blocked.g + blocked.b, 60);

    Click(manager->NoticePopupObj.get(), "ButtonClose");
    EXPECT_FALSE(manager->NoticePopupObj->activeSelf());
    manager->ShowEntryNoti(false);
    EXPECT_TRUE(manager->PrizeNoti->entity()->activeSelf());
    // The entry count was stored as 0 in the constructor and the message already reads 1. The text
    // begins with the event name from the document.
    EXPECT_EQ(manager->PrizeNoti->m_txtMessage->text(), "봄 이벤트에 응모되었습니다. 현재 응모횟수:1");
}

}  // namespace

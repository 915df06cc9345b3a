/*
 * Draws the framework's popups with an offscreen renderer over a green board and judges them by
 * the pixels that come out. A test places a popup, opens it by a request, calls Draw() and then
 * reads colours back or taps where an entity was drawn. PixelAt() reads the last picture, so a
 * change shows only after another Draw(). The board counts the taps that reach it, which tells
 * whether an open popup really keeps input from what lies beneath.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Entity.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/framework/popups/FrameworkPopups.h"
#include "screens/framework/popups/GlobalTopUI.h"
#include "screens/framework/popups/UIPopupOk.h"
#include "screens/framework/popups/UIPopupSingle.h"
#include "screens/framework/popups/UIPopupYesNo.h"
#include "tests/screens/framework/popups/PopupFixture.h"

using engine::Color32;
using engine::Rect;
using Zendra::FrameworkPopups;

namespace {

// Depth first: a child's own name is tested before its subtree, and the first match ends the
// search. The root itself is not compared, and nullptr means no descendant has the name.
engine::Entity* Named(engine::Entity* root, const std::string& name) {
    for (engine::Entity* child : root->children()) {
        if (child->name() == name) return child;
        if (engine::Entity* found = Named(child, name)) return found;
    }
    return nullptr;
}

// The popups drawn offscreen over a bright board of 720 x 1280, clicked where they are drawn.
class PopupRenderTest : public popup_testing::PopupTest {
protected:
    PopupRenderTest() {
        std::string error;
        renderer = engine::Renderer::CreateOffscreen(720, 1280, engine::RenderSettings{}, &error);
        EXPECT_TRUE(renderer) << error;
        // The board is made before a test places its popups under the same canvas, and the tests
        // rely on the popups drawing above it.
        auto* rect = static_cast<engine::RectTransform*>(engine::RectTransform::CreateEntity("Board", canvas)->transform());
        rect->setAnchorMin({0, 0});
        rect->setAnchorMax({1, 1});
        board = rect->entity();
        board->AddComponent<engine::Image>()->setColor({0.2f, 0.8f, 0.3f, 1});
        // The listener is what shows a tap falling through a popup, so the tests expect the count
        // to stay 0 while one is open.
        board->AddComponent<engine::Button>()->onClick().AddListener([this] { ++boardClicks; });
        FrameworkPopups::RegisterTemplates(engine);
    }

    void Draw() {
        // The frame runs before the drawing, so that the picture shows what starting and updating
        // components changed.
        Frames(1);
        renderer->Draw(engine);
    }
    // Lit pixels of text inside the entity's drawn rectangle: those far from the panel's colour.
    int TextPixels(engine::Entity* text) {
        const Rect rect = renderer->ScreenRect(*text);
        int lit = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
                const Color32 c = renderer->PixelAt(x, y);
                // A pixel counts only when all three channels are below 120, so this finds dark
                // glyphs on a lighter panel and would miss light text.
                lit += c.r < 120 && c.g < 120 && c.b < 120;
            }
        return lit;
    }
    // The board's green, darkened by the blocker, where no panel lies.
    bool Blocked(int x, int y) {
        const Color32 c = renderer->PixelAt(x, y);
        // The board's green of 0.8 is about 204 of 255, which Bright() accepts above 180. Here it
        // must lie between 61 and 149, so no pixel passes both checks. The red of 0.2, about 51,
        // is below 60 even without the blocker, so green is what tells the two states apart.
        return c.g > 60 && c.g < 150 && c.r < 60;
    }
    bool Bright(int x, int y) { return renderer->PixelAt(x, y).g > 180; }
    // Taps the drawn centre of an entity (the input counts y from the bottom).
    void TapOn(engine::Entity* entity) {
        const Rect rect = renderer->ScreenRect(*entity);
        // ScreenRect() counts y from the top, so a centre drawn at y 300 is tapped at 980. For the
        // same reason Tap({20, 20}) hits the bottom left corner while PixelAt(20, 20) reads the
        // top left one.
        events.Tap({rect.center().x, 1280 - rect.center().y});
    }

    std::unique_ptr<engine::Renderer> renderer;
    engine::Entity* board;
    engine::EventSystem events;
    int boardClicks = 0;
};

TEST_F(PopupRenderTest, TheNoticeCoversTheBoardShowsItsKoreanTextsAndItsButtonCloses) {
    Zendra::UIPopupOk* ok = FrameworkPopups::PlaceOk(canvas);
    Draw();
    // The placed popup has hidden itself in the first frame, so the board still shows undimmed.
    EXPECT_TRUE(Bright(20, 20));
    bool closed = false;
    ASSERT_TRUE(Zendra::UIPopupOk::RequestOpen("알림", "백업이 끝났습니다", [&] { closed = true; }));
    Draw();
    EXPECT_TRUE(Blocked(20, 20));
    EXPECT_GT(TextPixels(ok->m_txtTitle->entity()), 40);
    EXPECT_GT(TextPixels(ok->m_txtMessage->entity()), 80);
    // A tap beside the panel lands on the blocker, not on the board.
    events.Tap({20, 20});
    EXPECT_EQ(boardClicks, 0);
    TapOn(Named(ok->entity(), "ButtonOk"));
    EXPECT_TRUE(closed);
    Draw();
    EXPECT_TRUE(Bright(20, 20));
    // The same tap as before now counts, which proves that the earlier 0 came from the blocker and
    // not from a tap that misses the board.
    events.Tap({20, 20});
    EXPECT_EQ(boardClicks, 1);
}

TEST_F(PopupRenderTest, TheQuestionIsAnsweredByTheButtonTappedWhereItIsDrawn) {
    Zendra::UIPopupYesNo* question = FrameworkPopups::PlaceYesNo(canvas);
    Draw();
    // Both rounds use the one placed popup, so the second also shows that it can be asked again
    // after an answer.
    for (const char* button : {"ButtonYes", "ButtonNo"}) {
        SCOPED_TRACE(button);
        std::string answer;
        ASSERT_TRUE(Zendra::UIPopupYesNo::RequestOpen("게임 종료", "게임을 종료할까요?", [&] { answer = "yes"; },
                                                      [&] { answer = "no"; }));
        Draw();
        // The row 1260 lies 20 pixels above the bottom edge, so the blocker has to reach that far
        // down.
        EXPECT_TRUE(Blocked(20, 1260));
        EXPECT_GT(TextPixels(question->m_txtTitle->entity()), 40);
        EXPECT_GT(TextPixels(question->m_txtMessage->entity()), 40);
        TapOn(Named(question->entity(), button));
        EXPECT_EQ(answer, std::string(button) == "ButtonYes" ? "yes" : "no");
        Draw();
        EXPECT_TRUE(Bright(20, 1260));
    }
    EXPECT_EQ(boardClicks, 0);
}

TEST_F(PopupRenderTest, TheNamedNoticeAndTheTopLayerDrawAboveTheBoard) {
    Zendra::GlobalTopUI* layer = FrameworkPopups::PlaceTopLayer();
    int clicked = 0;
    layer->OpenOkPopUp(Zendra::GlobalTopUI::DEFAULT_OK_POPUP_NAME, "공지", "점검 중입니다", [&] { ++clicked; }, false);
    Draw();
    // The named notice is looked up beneath the layer after it was opened, by its entity's name.
    engine::Entity* popup = Named(layer->entity(), "UIPopupSingle");
    ASSERT_TRUE(popup);
    auto* single = popup->GetComponent<Zendra::UIPopupSingle>();
    EXPECT_TRUE(Blocked(20, 20));
    EXPECT_GT(TextPixels(single->m_uiPopup.m_txtTitle->entity()), 40);
    EXPECT_GT(TextPixels(single->m_uiPopup.m_txtMessage->entity()), 40);
    // Faded out, the layer no longer darkens the board.
    layer->SetVisibility(0, 0);
    Draw();
    EXPECT_TRUE(Bright(20, 20));
    // The layer is made visible again before the tap, so that the button is drawn and takes input.
    layer->SetVisibility(1, 0);
    Draw();
    TapOn(single->m_uiButton.m_btnOK->entity());
    EXPECT_EQ(clicked, 1);
    Draw();
    EXPECT_TRUE(Bright(20, 20));
    EXPECT_EQ(boardClicks, 0);
}

}  // namespace

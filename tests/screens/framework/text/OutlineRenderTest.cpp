/*
 * Draws labels into an offscreen 200 x 100 frame and counts pixels by colour, so that outlines and
 * number tints are checked in the picture as well as in the components. Each test places labels
 * under one canvas, steps frames so that the added components run, then draws and reads the pixels
 * back. The pixel checks use loose floors, or a plain label as the yardstick, and so do not depend
 * on exact glyph shapes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "screens/framework/text/TextMeshOutline.h"
#include "screens/framework/text/UITextSlideInt.h"
#include "tests/support/EngineFixture.h"

namespace Zendra {
namespace {

using engine::Color;
using engine::Color32;

// A 200 x 100 frame on a blue background, a canvas of the same size from the lower-left corner.
class OutlineRenderTest : public testing_support::EngineTest {
protected:
    OutlineRenderTest() {
        std::string error;
        renderer = engine::Renderer::CreateOffscreen(200, 100, engine::RenderSettings{}, &error);
        EXPECT_TRUE(renderer) << error;
        renderer->setBackground(Color(0, 0, 1, 1));
        canvas = engine::RectTransform::CreateEntity("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Rect(canvas)->setPivot({0, 0});
        Rect(canvas)->setSizeDelta({200, 100});
    }
    static engine::RectTransform* Rect(engine::Entity* e) {
        return static_cast<engine::RectTransform*>(e->transform());
    }

    engine::Label* Text(const std::string& text, float x, float width) {
        engine::Entity* e = engine::RectTransform::CreateEntity("Text", canvas);
        // Anchors and pivot all sit at the lower-left corner, so x and 10 are where the label's
        // own corner lies: x = 100 with width 100 covers columns 100 to 199, rows 10 to 89.
        Rect(e)->setAnchorMin({0, 0});
        Rect(e)->setAnchorMax({0, 0});
        Rect(e)->setPivot({0, 0});
        Rect(e)->setSizeDelta({width, 80});
        Rect(e)->setAnchoredPosition({x, 10});
        auto* label = e->AddComponent<engine::Label>();
        label->setText(text);
        label->setFontSize(32);
        label->setColor(Color::white());
        label->setAlignment(engine::TextAnchor::MiddleCenter);
        return label;
    }

    // Pixels of the frame's columns [x0, x1) that are the colour `want` judges true.
    template <class F>
    int Count(int x0, int x1, F want) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < 100; ++y) n += want(renderer->PixelAt(x, y));
        return n;
    }
    // The blue background has neither red nor green, so it fails White, and its full blue fails
    // Red. A pixel blended between glyph and background can fall in neither count.
    static bool White(Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    static bool Red(Color32 c) { return c.r > 150 && c.g < 80 && c.b < 80; }

    std::unique_ptr<engine::Renderer> renderer;
    engine::Entity* canvas;
};

TEST_F(OutlineRenderTest, TheOutlineIsDrawnBehindTheTextInTheSquaredAlpha) {
    engine::Label* plain = Text("가A", 0, 100);
    engine::Label* outlined = Text("가A", 100, 100);
    auto* outline = outlined->entity()->AddComponent<TextMeshOutline>();
    outline->outlineColor = Color::red();
    outline->pixelSize = 2;
    // The copies are checked after this frame, which gives the outline component a chance to run
    // before the draw.
    Frames(1);
    renderer->Draw(engine);

    const int plainWhite = Count(0, 100, White);
    // An empty left half would turn the relative floors below into zero, so the baseline has to
    // hold real glyph pixels first.
    ASSERT_GT(plainWhite, 50);
    EXPECT_EQ(Count(0, 100, Red), 0);
    // The copies ring the text in red, and the text stays white on top of them.
    EXPECT_GT(Count(100, 200, Red), plainWhite / 2);
    // The multiplication comes first: in integers 8 / 10 would be 0 and the floor would vanish.
    EXPECT_GT(Count(100, 200, White), plainWhite * 8 / 10);

    int copies = 0;
    for (engine::Entity* child : outlined->entity()->children()) {
        ASSERT_EQ(child->name(), "outline");
        const auto* copy = child->GetComponent<engine::Label>();
        EXPECT_EQ(copy->text(), "가A");
        EXPECT_EQ(copy->fontSize(), 32);
        ++copies;
    }
    EXPECT_EQ(copies, 8);
    const auto& third = outline->outlines()[4];  // offset (1, -1)
    // The offset (1, -1) times the pixelSize of 2 gives (2, -2). The index ties this check to the
    // order in which the component lists its offsets.
    EXPECT_EQ(third.m_transform->localPosition(), engine::Vector3(2, -2, 0.05f));

    // Half a text alpha gives a quarter of an outline alpha; the text and its copies change together.
    outlined->setColor(Color(1, 1, 1, 0.5f));
    // No frame runs between this call and the loop, so the call itself must bring both colour and
    // text to the copies. With an opaque red outline, 0.5 * 0.5 leaves an alpha of 0.25.
    TextMeshEx::SetOutlineText(outlined, "B");
    for (const auto& copy : outline->outlines()) {
        EXPECT_FLOAT_EQ(copy.m_txtMesh->color().a, 0.25f);
        EXPECT_EQ(copy.m_txtMesh->text(), "B");
    }
}

// The label starts with no outline component. The call adds one at once, while the eight copies
// are looked for after a frame and must already carry the new text.
TEST_F(OutlineRenderTest, SetOutlineTextOutlinesAPlainTextOnceItStarts) {
    engine::Label* text = Text("", 0, 200);
    TextMeshEx::SetOutlineText(text, "12");
    ASSERT_NE(text->GetComponent<TextMeshOutline>(), nullptr);
    Frames(1);
    ASSERT_EQ(text->entity()->children().size(), 8u);
    EXPECT_EQ(text->entity()->children()[0]->GetComponent<engine::Label>()->text(), "12");
}

TEST_F(OutlineRenderTest, ACountingNumberIsDrawnMidCountInTheRiseColour) {
    engine::Label* number = Text("", 50, 100);
    auto* slide = number->entity()->AddComponent<UITextSlideInt>();
    slide->SetDelayValue(0, 1000);
    // Five frames of 0.1 s are half a second, and half of 0 to 1000 is 500.
    Frames(5, 0.1);
    EXPECT_EQ(number->text(), "500");
    renderer->Draw(engine);
    const auto green = [](Color32 c) { return c.g > 200 && c.r < 80 && c.b < 80; };
    EXPECT_GT(Count(50, 150, green), 50);
    // The label spans columns 50 to 149, so green outside them would mean glyphs drawn beyond its
    // box.
    EXPECT_EQ(Count(0, 50, green) + Count(150, 200, green), 0);
    // The label was created white, so no white pixel may remain while the tint is on.
    EXPECT_EQ(Count(0, 200, White), 0);

    Frames(10, 0.1);  // counted and past the tint
    EXPECT_EQ(number->text(), "1000");
    renderer->Draw(engine);
    EXPECT_EQ(Count(0, 200, green), 0);
    EXPECT_GT(Count(50, 150, White), 50);
}

}  // namespace
}  // namespace Zendra

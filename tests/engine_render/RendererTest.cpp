/*
 * Draws scenes of plain rectangles, labels and sprites and reads pixels back to check what is
 * painted, in which order and how it mixes. The fixture gives a 200 x 100 frame whose layout
 * counts y upwards, while the renderer's own PixelAt and ScreenRect count from the top; At hides
 * that flip, and the tap test makes it by hand. Drawn paints anew before it reads, At only reads
 * the last frame. Further tests cover saving to PNG and the error for a font that is not there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/math/Color.h"
#include "engine/render/CardFacePainter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/engine_render/RenderFixture.h"
#include "tests/support/TempFolder.h"

using engine::Color;
using engine::Color32;
using engine::Entity;
using engine::RectTransform;
using engine::Vector2;

namespace {

using testing_support::RectOf;
using testing_support::RendererTest;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

TEST_F(RendererTest, ImageFillsItsRectInItsColour) {
    Filled("Red", canvas, 20, 10, 40, 30, Color::red());
    renderer->Draw(engine);
    // The rectangle covers x 20 to 59 and y 10 to 39. Its far edges, 60 and 40, are already
    // outside, so rectangles placed side by side do not overlap.
    EXPECT_EQ(At(20, 10), kRed);
    EXPECT_EQ(At(59, 39), kRed);
    EXPECT_EQ(At(60, 20), kBlack);
    EXPECT_EQ(At(30, 40), kBlack);
    EXPECT_EQ(At(19, 20), kBlack);
}

TEST_F(RendererTest, LaterSiblingsCoverEarlierOnesAndOverridingCanvasesLiftAbove) {
    Entity* under = Filled("Under", canvas, 0, 0, 100, 100, Color::red());
    Filled("Over", canvas, 50, 0, 100, 100, Color::blue());
    EXPECT_EQ(Drawn(75, 50), kBlue);

    // The earlier sibling's child on a canvas of its own with a higher order comes above the later one.
    Entity* lifted = Filled("Lifted", under, 60, 0, 20, 100, Color::green());
    // A child is painted along with its parent, before the later sibling, so blue still covers x
    // 60 to 79 here.
    EXPECT_EQ(Drawn(70, 50), kBlue);
    auto* own = lifted->AddComponent<engine::Canvas>();
    own->setOverrideSorting(true);
    own->setSortingOrder(5);
    EXPECT_EQ(Drawn(70, 50), Color32(0, 255, 0, 255));
}

TEST_F(RendererTest, RootCanvasesDrawBySortingOrderThenSceneOrder) {
    Entity* second = RectTransform::CreateEntity("Second");
    second->AddComponent<engine::Canvas>()->setSortingOrder(-1);
    // The same pivot and size as the fixture's canvas, so that both cover the same pixels and only
    // the order decides what is seen.
    RectOf(second)->setPivot({0, 0});
    RectOf(second)->setSizeDelta({200, 100});
    Filled("Blue", canvas, 0, 0, 200, 100, Color::blue());
    Filled("Red", second, 0, 0, 200, 100, Color::red());
    EXPECT_EQ(Drawn(10, 10), kBlue);
    // With equal orders the canvas made later is painted later, and the fixture made its own
    // first.
    second->GetComponent<engine::Canvas>()->setSortingOrder(0);
    EXPECT_EQ(Drawn(10, 10), kRed);
}

TEST_F(RendererTest, InactiveEntitiesAndTheirChildrenAreNotDrawn) {
    Entity* parent = Filled("Parent", canvas, 0, 0, 100, 100, Color::red());
    // The child lies wholly beside its parent, at x 100 to 199, so each has pixels of its own to
    // read.
    Filled("Child", parent, 100, 0, 100, 100, Color::blue());
    parent->SetActive(false);
    EXPECT_EQ(Drawn(50, 50), kBlack);
    EXPECT_EQ(Drawn(150, 50), kBlack);
    parent->SetActive(true);
    // Switching off the image hides that graphic alone; switching off the entity above hid its
    // children with it.
    parent->GetComponent<engine::Image>()->setEnabled(false);
    EXPECT_EQ(Drawn(50, 50), kBlack);
    EXPECT_EQ(Drawn(150, 50), kBlue);
}

TEST_F(RendererTest, AlphaBlendsOverWhatIsBelow) {
    Filled("Red", canvas, 0, 0, 200, 100, Color::red());
    Filled("HalfBlue", canvas, 0, 0, 100, 100, Color(0, 0, 1, 0.5f));
    const Color32 mixed = Drawn(50, 50);
    // Half of 255 is about 128 for each colour; the 2 steps leave room for rounding. The blue ends
    // at x 99, so x 150 keeps plain red.
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
    EXPECT_EQ(At(150, 50), kRed);
}

TEST_F(RendererTest, CanvasGroupAlphaFadesItsSubtree) {
    Filled("Red", canvas, 0, 0, 200, 100, Color::red());
    Entity* group = Box("Group", canvas, 0, 0, 200, 100);
    // The blue below is opaque itself, so the half seen in the mix comes from the group alone.
    group->AddComponent<engine::CanvasGroup>()->setAlpha(0.5f);
    Filled("Blue", group, 0, 0, 100, 100, Color::blue());
    const Color32 mixed = Drawn(50, 50);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
}

TEST_F(RendererTest, RichTextDrawsEachRunInItsColourAndABadTagAsWritten) {
    auto* label = Box("Text", canvas, 0, 0, 200, 100)->AddComponent<engine::Label>();
    label->setFontSize(40);
    label->setColor(Color::white());
    // Draws before counting, so each call sees the text set just before it.
    auto count = [&](auto lit) {
        renderer->Draw(engine);
        int n = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) n += lit(At(x, y));
        return n;
    };
    auto red = [](Color32 c) { return c.r > 150 && c.g < 60; };
    auto white = [](Color32 c) { return c.r > 150 && c.g > 150; };
    label->setText("<color=#ff0000>빨강</color>\n흰색");
    EXPECT_GT(count(red), 30);
    EXPECT_GT(count(white), 30);
    // "#zz" is no colour, so no red may appear, and the characters show in the label's own white.
    label->setText("<color=#zz>tag");
    EXPECT_EQ(count(red), 0);
    EXPECT_GT(count(white), 30);
}

TEST_F(RendererTest, TextIsDrawnInsideItsRectOnly) {
    Entity* box = Box("Text", canvas, 40, 20, 120, 60);
    auto* label = box->AddComponent<engine::Label>();
    label->setText("월 10");
    label->setColor(Color::white());
    renderer->Draw(engine);
    int inside = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            // The limit of 100 also takes in softened letter edges, so even a dim pixel outside
            // the rectangle would count against it.
            const bool lit = At(x, y).r > 100;
            const bool in = x >= 40 && x < 160 && y >= 20 && y < 80;
            (in ? inside : outside) += lit;
        }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(RendererTest, SpritesArePaintedByTheSpriteBookAndUnknownOnesStillShow) {
    renderer->sprites().Register(
        "cards/test", [](engine::Painter& painter, const engine::Rect& rect, const Color& tint) {
            engine::CardFacePainter::DrawFace(painter, rect, {3, engine::CardFace::Kind::Bright}, tint);
        });
    Box("Card", canvas, 10, 0, 60, 94)->AddComponent<engine::Image>()->setSprite("cards/test");
    Box("Unknown", canvas, 120, 0, 60, 94)->AddComponent<engine::Image>()->setSprite("nobody/paints");
    renderer->Draw(engine);
    // The card's edge is its month's colour.
    EXPECT_EQ(At(40, 1), Color32(engine::CardFacePainter::MonthColor(3)));
    EXPECT_NE(At(150, 50), kBlack);
}

TEST_F(RendererTest, ScreenshotIsAPngFile) {
    testing_support::TempFolder folder;
    Filled("Red", canvas, 0, 0, 200, 100, Color::red());
    renderer->Draw(engine);
    const std::string path = (folder.path() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(renderer->SavePng(path, &error)) << error;
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A PNG file begins with 8 fixed bytes, the second to fourth of which spell PNG. The size
    // check also keeps substr within the string.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // Missing folders are not made on the way: saving returns false, and the error has to name the
    // file.
    EXPECT_FALSE(renderer->SavePng((folder.path() / "no/such/folder/shot.png").string(), &error));
    EXPECT_NE(error.find("shot.png"), std::string::npos);
}

TEST_F(RendererTest, ATapWhereAButtonIsDrawnReachesThatButton) {
    Entity* under = Filled("Under", canvas, 0, 0, 200, 100, Color::red());
    Entity* card = Filled("Card", canvas, 120, 30, 40, 60, Color::blue());
    int underClicks = 0, cardClicks = 0;
    under->AddComponent<engine::Button>()->onClick().AddListener([&] { ++underClicks; });
    card->AddComponent<engine::Button>()->onClick().AddListener([&] { ++cardClicks; });
    renderer->Draw(engine);
    const engine::Rect drawn = renderer->ScreenRect(*card);
    // The card's centre is (140, 60) in the layout and (140, 40) from the top. PixelAt takes the
    // latter as it is, without the flip in At.
    ASSERT_EQ(renderer->PixelAt(static_cast<int>(drawn.center().x), static_cast<int>(drawn.center().y)),
              kBlue);
    // The frame counts from the top, the input from the bottom.
    engine::EventSystem events;
    // 100 - 40 turns the centre back to y 60 for the input. The red button lies under the same
    // point and must not hear the tap.
    events.Tap({drawn.center().x, 100 - drawn.center().y});
    EXPECT_EQ(cardClicks, 1);
    EXPECT_EQ(underClicks, 0);
}

// Needs no fixture, since creating the renderer already fails and no scene is drawn. The error has
// to name both the path that was tried and fonts-nanum.
TEST(RendererFontTest, MissingFontIsAClearError) {
    engine::RenderSettings settings;
    settings.m_szFontPath = "/no/such/font.ttf";
    std::string error;
    EXPECT_FALSE(engine::Renderer::CreateOffscreen(10, 10, settings, &error));
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-nanum"), std::string::npos) << error;
}

}  // namespace

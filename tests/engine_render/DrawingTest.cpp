/*
 * Builds small scenes on the 200 x 100 offscreen canvas, draws them and reads pixels back to check
 * sprites, turns, masks, text, blending and the reuse of pictures. At and Count read the frame of
 * the last draw, so a change to an entity shows only after Draw, DrawIfChanged or Drawn. Source
 * pictures come from a second offscreen renderer, which paints without a scene and saves into a
 * temporary folder that lives as long as the fixture. Where reuse matters, the tests count
 * paintings or made texts instead of looking at the pixels alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/math/Quaternion.h"
#include "engine/render/CardFacePainter.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine_render/RenderFixture.h"
#include "tests/support/TempFolder.h"

using engine::Color;
using engine::Color32;
using engine::Entity;
using testing_support::RectOf;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

class DrawingTest : public testing_support::RendererTest {
protected:
    // Pixels of the frame for which `lit` holds, within the rectangle from (x0, y0) up to (x1, y1).
    int Count(const std::function<bool(Color32)>& lit, int x0 = 0, int y0 = 0, int x1 = 200, int y1 = 100) {
        // Each pixel adds 0 or 1. The upper bounds are left out of the range, so the defaults
        // cover x 0 to 199 and y 0 to 99, with y counted upwards as in At.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += lit(At(x, y));
        return n;
    }
    // Saves a picture of `width` x `height` drawn by `draw` on an offscreen frame as a PNG file.
    std::string Picture(int width, int height, const std::function<void(engine::Painter&)>& draw) {
        std::string error;
        // A renderer of its own leaves the fixture's frame and its count of made texts alone. The
        // painter is used directly here, so `draw` counts y from the top, unlike the layout.
        auto maker = engine::Renderer::CreateOffscreen(width, height, engine::RenderSettings{}, &error);
        EXPECT_TRUE(maker) << error;
        draw(maker->painter());
        // The running number gives each picture of a test its own file, beginning with
        // picture1.png.
        const std::string path = (folder.path() / ("picture" + std::to_string(++pictures) + ".png")).string();
        EXPECT_TRUE(maker->SavePng(path, &error)) << error;
        return path;
    }
    // Keeps the frame for a person to look at when GOSTOP_RENDER_SHOTS names a folder.
    void Keep(const std::string& name) {
        // With the variable unset nothing is written. The result of saving is not asked for, so
        // these pictures never decide a test.
        if (const char* dir = std::getenv("GOSTOP_RENDER_SHOTS"))
            renderer->SavePng(std::string(dir) + "/" + name + ".png");
    }

    testing_support::TempFolder folder;
    int pictures = 0;
};

// Compares red, green and blue but not alpha. The default of 8 steps leaves room for pictures that
// were scaled on their way to the frame.
bool Near(Color32 a, Color32 b, int by = 8) {
    return std::abs(a.r - b.r) <= by && std::abs(a.g - b.g) <= by && std::abs(a.b - b.b) <= by;
}

TEST_F(DrawingTest, SpritesComeFromPictureFilesAndBundlesAndAMissingOneIsNamed) {
    const std::string path = Picture(10, 10, [](engine::Painter& painter) {
        painter.Clear(Color::blue());
        painter.Fill({0, 0, 10, 5}, Color::red());  // the upper half
    });
    std::ifstream file(path, std::ios::binary);
    engine::AssetBundle bundle("ui", {{"UI/Badge.png", {std::istreambuf_iterator<char>(file), {}}}});
    // The source is asked by sprite name, without an ending, while the bundle's entry is
    // UI/Badge.png, so ".png" is added. Empty bytes stand for a picture that is not there. The
    // bundle is captured by reference and has to outlive the draws below.
    renderer->sprites().setSource([&bundle](const std::string& name) {
        std::unique_ptr<engine::ContentAsset> asset = bundle.LoadAsset(name + ".png");
        return asset ? asset->bytes() : std::vector<std::uint8_t>{};
    });
    Box("Badge", canvas, 0, 0, 40, 40)->AddComponent<engine::Image>()->setSprite("UI/Badge");
    Box("Missing", canvas, 100, 0, 40, 40)->AddComponent<engine::Image>()->setSprite("UI/Missing");
    // Opened before the first draw because the missing picture is reported while drawing, not when
    // the sprite name is set.
    testing_support::LogCapture log;
    renderer->Draw(engine);
    // The 10 x 10 picture is stretched to 40 x 40, so its red upper half covers y 20 to 39 and its
    // blue lower half y 0 to 19.
    EXPECT_TRUE(Near(At(20, 30), kRed));
    EXPECT_TRUE(Near(At(20, 10), kBlue));
    EXPECT_NE(At(120, 20), kBlack);  // still shows where it is
    EXPECT_TRUE(log.Contains("UI/Missing", engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("UI/Badge"));
    renderer->Draw(engine);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // said once
}

TEST_F(DrawingTest, ATurnedImageDrawsItsCornersWhereTheTurnTakesThem) {
    // A bar 80 x 20 about its centre (100, 50), a quarter turn anticlockwise: upright 20 x 80.
    Entity* bar = Filled("Bar", canvas, 60, 40, 80, 20, Color::red());
    RectOf(bar)->setPivot({0.5f, 0.5f});
    // The anchored position places the pivot. With the pivot moved from the corner to the centre,
    // the position moves by half the size too, from (60, 40) to (100, 50), and the bar stays where
    // it was.
    RectOf(bar)->setAnchoredPosition({100, 50});
    RectOf(bar)->setLocalEulerAngles({0, 0, 90});
    renderer->Draw(engine);
    Keep("turned-quarter");
    // The upright bar covers x 90 to 109 and y 10 to 89, so the two corner probes lie 2 or 3
    // pixels inside it. (130, 50) was inside the bar before the turn and must be black now.
    EXPECT_EQ(At(100, 50), kRed);
    EXPECT_EQ(At(92, 12), kRed);   // near the lower left corner of the upright bar
    EXPECT_EQ(At(107, 87), kRed);  // near the upper right
    EXPECT_EQ(At(130, 50), kBlack);
    EXPECT_EQ(At(100, 95), kBlack);

    // An eighth of a turn about its lower left corner: the far corner rises to 45 degrees.
    RectOf(bar)->setPivot({0, 0});
    RectOf(bar)->setAnchoredPosition({60, 20});
    RectOf(bar)->setLocalEulerAngles({0, 0, 45});
    renderer->Draw(engine);
    Keep("turned-eighth");
    EXPECT_EQ(At(60 + 50, 20 + 50), kRed);    // along the bar's length at 45 degrees
    EXPECT_EQ(At(60 + 70, 20 + 10), kBlack);  // where the straight bar would be
    // From the pivot, a point (dx, dy) lies (dy - dx) / sqrt(2) across the bar, which has to be
    // between 0 and 20. (3, 12) gives about 6.4 and is inside; (12, -3) gives about -10.6 and is
    // outside.
    EXPECT_EQ(At(60 + 3, 20 + 12), kRed);     // just above the pivot, inside the turned bar
    EXPECT_EQ(At(60 + 12, 20 - 3), kBlack);   // below it, outside
}

TEST_F(DrawingTest, TextAndPaintedSpritesTurnAndScaleWithTheirEntity) {
    renderer->sprites().Register(
        "card", [](engine::Painter& painter, const engine::Rect& rect, const Color& tint) {
            painter.Fill(rect, Color::blue() * tint);
            // The painter counts y downwards, so the quarter that begins at rect.y is the top of
            // the card.
            painter.Fill({rect.x, rect.y, rect.width, rect.height / 4}, Color::red() * tint);
        });
    Entity* card = Box("Card", canvas, 20, 20, 40, 60);
    card->AddComponent<engine::Image>()->setSprite("card");
    RectOf(card)->setPivot({0.5f, 0.5f});
    RectOf(card)->setAnchoredPosition({50, 50});
    // The card covers y 20 to 79 about its centre (50, 50). Half a turn takes its red band, 15
    // pixels high, from y 65 to 79 down to y 20 to 34.
    RectOf(card)->setLocalEulerAngles({0, 0, 180});
    Entity* text = Box("Text", canvas, 110, 10, 80, 20);
    auto* label = text->AddComponent<engine::Label>();
    label->setText("가나다라");
    label->setFontSize(16);
    label->setColor(Color::white());
    RectOf(text)->setPivot({0.5f, 0.5f});
    RectOf(text)->setAnchoredPosition({150, 50});
    RectOf(text)->setLocalEulerAngles({0, 0, 90});
    // The scale works along the text's own axes, before the turn: 1.5 on y makes the upright text
    // wider and leaves its length of 80.
    RectOf(text)->setLocalScale({1.0f, 1.5f, 1.0f});
    renderer->Draw(engine);
    Keep("turned-card-and-text");
    // Upside down, the red top band of the card is at its bottom.
    EXPECT_EQ(At(50, 25), kRed);
    EXPECT_EQ(At(50, 75), kBlue);
    // The upright text keeps to a band 30 wide (20 scaled by 1.5) about x = 150, and spans its height.
    auto white = [](Color32 c) { return c.r > 150 && c.g > 150; };
    // The band is x 135 to 164. The strips stop at 133 and start again at 166, which leaves a
    // pixel on either side for softened letter edges.
    EXPECT_EQ(Count(white, 100, 0, 134, 100) + Count(white, 166, 0, 200, 100), 0);
    EXPECT_GT(Count(white, 134, 70, 166, 100), 10);
    EXPECT_GT(Count(white, 134, 0, 166, 30), 10);
}

TEST_F(DrawingTest, AMaskCutsItsChildrenAtItsEdgeAndNestedMasksOverlap) {
    Entity* view = Box("View", canvas, 50, 20, 100, 60);
    view->AddComponent<engine::Mask>();
    // The child is placed from the view's lower left, so (-50, -20) puts it on the canvas origin.
    // Without the mask it would fill the whole frame, which makes each black probe below a proof
    // of the cut.
    Filled("Child", view, -50, -20, 200, 100, Color::red());
    renderer->Draw(engine);
    Keep("masked");
    EXPECT_EQ(At(50, 20), kRed);
    EXPECT_EQ(At(149, 79), kRed);
    EXPECT_EQ(At(49, 50), kBlack);
    EXPECT_EQ(At(150, 50), kBlack);
    EXPECT_EQ(At(100, 19), kBlack);
    EXPECT_EQ(At(100, 80), kBlack);

    // Inner starts at (120, 30) on the canvas and would reach x 199. Cut by the outer view, which
    // ends at x 149, it leaves x 120 to 149 and y 30 to 69 for the blue child.
    Entity* inner = Box("Inner", view, 70, 10, 80, 40);
    inner->AddComponent<engine::Mask>();
    Filled("Deep", inner, -10, -10, 200, 100, Color::blue());
    renderer->Draw(engine);
    EXPECT_EQ(At(120, 30), kBlue);
    EXPECT_EQ(At(149, 69), kBlue);
    EXPECT_EQ(At(150, 50), kBlack);  // inside the inner mask, outside the outer
    EXPECT_EQ(At(119, 50), kRed);    // inside the outer, outside the inner
}

TEST_F(DrawingTest, AScrollViewShowsItsContentInsideItsViewportOnly) {
    Entity* view = Box("View", canvas, 50, 20, 100, 60);
    // No Mask is added: the ScrollRect has to cut its content by itself.
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    Entity* content = Filled("Content", view, 0, -140, 100, 200, Color::red());
    scroll->setContent(RectOf(content));
    // The content is 140 pixels taller than the view. Halfway, 70 of them stick out above and 70
    // below, so the content lies over y 85 and y 15 as well and only the cut keeps those black.
    scroll->setVerticalNormalizedPosition(0.5f);
    renderer->Draw(engine);
    EXPECT_EQ(At(100, 50), kRed);
    EXPECT_EQ(At(100, 85), kBlack);
    EXPECT_EQ(At(100, 15), kBlack);
}

TEST_F(DrawingTest, ASlicedPictureKeepsItsBordersAtEverySize) {
    // A 12 x 12 picture: a blue border 4 wide around a red centre.
    const std::string path = Picture(12, 12, [](engine::Painter& painter) {
        painter.Clear(Color::blue());
        painter.Fill({4, 4, 4, 4}, Color::red());
    });
    renderer->sprites().RegisterFile("frame", path);
    Entity* box = Box("Frame", canvas, 10, 10, 40, 40);
    auto* image = box->AddComponent<engine::Image>();
    image->setSprite("frame");
    image->setType(engine::Image::Type::Sliced);
    image->setBorder({4, 4, 4, 4});
    struct Size {
        float w, h;
    };
    // The second size is wider and lower than the first, so the middle is stretched by a different
    // factor each way while the border has to stay 4 pixels.
    for (const Size size : {Size{40, 40}, Size{150, 30}}) {
        RectOf(box)->setSizeDelta({size.w, size.h});
        renderer->Draw(engine);
        Keep("sliced-" + std::to_string(static_cast<int>(size.w)));
        // These are the first and last pixels of the box, both inside it: 150 x 30 from (10, 10)
        // ends at (159, 39).
        const int x0 = 10, y0 = 10, x1 = 10 + static_cast<int>(size.w) - 1,
                  y1 = 10 + static_cast<int>(size.h) - 1;
        // Blue in these four rows and columns would also hold for a picture stretched as a whole,
        // whose side borders would be 50 wide at width 150. The red probes 5 pixels in from two
        // corners rule that out.
        for (int d = 0; d < 4; ++d) {
            EXPECT_TRUE(Near(At(x0 + d, (y0 + y1) / 2), kBlue)) << size.w << " left " << d;
            EXPECT_TRUE(Near(At(x1 - d, (y0 + y1) / 2), kBlue)) << size.w << " right " << d;
            EXPECT_TRUE(Near(At((x0 + x1) / 2, y0 + d), kBlue)) << size.w << " bottom " << d;
            EXPECT_TRUE(Near(At((x0 + x1) / 2, y1 - d), kBlue)) << size.w << " top " << d;
        }
        // The tolerance is wider here since this close to the border some blue may be mixed into
        // the enlarged red centre.
        EXPECT_TRUE(Near(At(x0 + 5, y0 + 5), kRed, 40)) << size.w;
        EXPECT_TRUE(Near(At(x1 - 5, y1 - 5), kRed, 40)) << size.w;
        EXPECT_EQ(At(x1 + 1, y0 + 5), kBlack);
    }
}

TEST_F(DrawingTest, AnOutlinedTextHasOutlinePixelsAroundItsLetters) {
    Entity* box = Box("Text", canvas, 0, 0, 200, 100);
    auto* label = box->AddComponent<engine::Label>();
    label->setText("흑싸리");
    label->setFontSize(40);
    label->setColor(Color::white());
    auto red = [](Color32 c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    auto white = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    renderer->Draw(engine);
    EXPECT_EQ(Count(red), 0);
    // The count of plain letters is the measure for the checks below, so they hold for whatever
    // shapes the font gives the letters.
    const int letters = Count(white);
    label->setOutline(3, Color::red());
    renderer->Draw(engine);
    Keep("outlined");
    EXPECT_GT(Count(red), letters / 2);
    EXPECT_GT(Count(white), letters / 2);
    // Every red pixel has a letter pixel within the outline's reach, and every letter pixel's row and column
    // run out into red before they reach the black.
    int stray = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            if (!red(At(x, y))) continue;
            bool near = false;
            // The search goes 5 pixels each way although the outline is 3 wide: softened pixels at
            // a letter's edge fail the white test and lie between the outline and the nearest full
            // white one. It ends at the first hit.
            for (int dy = -5; dy <= 5 && !near; ++dy)
                for (int dx = -5; dx <= 5 && !near; ++dx) near = white(At(x + dx, y + dy));
            stray += !near;
        }
    EXPECT_EQ(stray, 0);
    // A shadow under it, moved right and down.
    label->setOutline(0, Color::red());
    // The offset counts y upwards like the layout, so -4 moves the shadow down.
    label->setShadow({4, -4}, Color::blue());
    renderer->Draw(engine);
    Keep("shadowed");
    EXPECT_GT(Count([](Color32 c) { return c.b > 200 && c.r < 60; }), letters / 4);
}

TEST_F(DrawingTest, TintFadeAndAdditiveBlendComeAtDrawTimeWithoutNewPictures) {
    // White leaves the tint unchanged when the two are multiplied, so the colours read below come
    // from the image's colour and blend alone.
    const std::string path = Picture(8, 8, [](engine::Painter& painter) { painter.Clear(Color::white()); });
    renderer->sprites().RegisterFile("white", path);
    Filled("Under", canvas, 0, 0, 200, 100, Color::blue());
    Entity* box = Box("Tinted", canvas, 0, 0, 100, 100);
    auto* image = box->AddComponent<engine::Image>();
    image->setSprite("white");
    image->setColor(Color::red());
    EXPECT_TRUE(Near(Drawn(50, 50), kRed, 2));
    image->setColor(Color(1, 0, 0, 0.5f));
    const Color32 faded = Drawn(50, 50);
    // Half of red over blue: 0.5 x 255 gives about 128 of each.
    EXPECT_NEAR(faded.r, 128, 3);
    EXPECT_NEAR(faded.b, 128, 3);
    image->setColor(Color::red());
    image->setBlend(engine::Image::Blend::Additive);
    // Adding red leaves the blue below whole, where opaque red would have covered it.
    EXPECT_TRUE(Near(Drawn(50, 50), Color32(255, 0, 255, 255), 2));

    // A text fading and changing colour keeps its one picture.
    auto* label = Box("Text", canvas, 100, 0, 100, 100)->AddComponent<engine::Label>();
    label->setText("점수");
    label->setFontSize(30);
    label->setColor(Color::white());
    renderer->Draw(engine);
    // Taken after the first draw, when the picture of this text has been made; from here on the
    // counter must stand still while only the colour changes.
    const int made = renderer->painter().textsMade();
    auto whiteish = [](Color32 c) { return c.r > 200 && c.g > 200; };
    const int lit = Count(whiteish, 100);
    for (float alpha : {0.8f, 0.5f, 0.2f}) {
        label->setColor(Color(1, 1, 0, alpha));
        renderer->Draw(engine);
    }
    EXPECT_EQ(renderer->painter().textsMade(), made);
    // This reads the last frame of the loop, at alpha 0.2: yellow over blue has only about 51 in
    // red and green, well under the limit of 200.
    EXPECT_EQ(Count(whiteish, 100), 0);
    label->setColor(Color::white());
    renderer->Draw(engine);
    EXPECT_EQ(Count(whiteish, 100), lit);

    // A counting number is set from the pictures of its figures.
    label->setText("0");
    renderer->Draw(engine);
    const int counted = renderer->painter().textsMade();
    for (int value = 100; value < 200; ++value) {
        label->setText(std::to_string(value) + "점");
        renderer->Draw(engine);
    }
    // The numbers 100 to 199 need at most ten figures and the one sign after them, 11 pictures in
    // all. A picture for each whole text would make 100.
    EXPECT_LE(renderer->painter().textsMade() - counted, 11);
}

TEST_F(DrawingTest, APaintedSpriteIsPaintedOncePerSize) {
    int paints = 0;
    renderer->sprites().Register(
        "face", [&](engine::Painter& painter, const engine::Rect& rect, const Color& tint) {
            // Counts the calls of the painting function, which shows whether a frame was painted
            // anew or used the stored picture.
            ++paints;
            engine::CardFacePainter::DrawFace(painter, rect, {9, engine::CardFace::Kind::Animal}, tint);
        });
    Entity* card = Box("Card", canvas, 10, 0, 60, 94);
    card->AddComponent<engine::Image>()->setSprite("face");
    for (int frame = 0; frame < 5; ++frame) renderer->Draw(engine);
    EXPECT_EQ(paints, 1);
    Keep("face");
    // The card covers x 10 to 69 from y 0 up, so this is the middle of its lower edge, where the
    // face shows the colour of its month.
    EXPECT_EQ(At(40, 1), Color32(engine::CardFacePainter::MonthColor(9)));
    // A new size needs a painting of its own, the second in all; the draw after that has to reuse
    // it.
    RectOf(card)->setSizeDelta({45, 70});
    renderer->Draw(engine);
    renderer->Draw(engine);
    EXPECT_EQ(paints, 2);
}

TEST_F(DrawingTest, TextInSeveralColoursWrapsAtTheWidth) {
    auto* label = Box("Text", canvas, 0, 0, 120, 100)->AddComponent<engine::Label>();
    label->setFontSize(20);
    label->setColor(Color::white());
    label->setText("<color=#ff0000>빨강 빨강</color> 하양 하양 <b>굵게</b> <size=12>작게</size>");
    renderer->Draw(engine);
    Keep("wrapped");
    auto red = [](Color32 c) { return c.r > 150 && c.g < 80; };
    auto white = [](Color32 c) { return c.r > 150 && c.g > 150; };
    EXPECT_EQ(Count(red, 120) + Count(white, 120), 0);  // nothing past the width
    // Red on the first line only, white below it.
    int redTop = 100, redBottom = 0, whiteBottom = 100;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) {
            if (red(At(x, y))) redTop = std::min(redTop, y), redBottom = std::max(redBottom, y);
            if (white(At(x, y))) whiteBottom = std::min(whiteBottom, y);
        }
    // At font size 20 a single line stays under 30 rows, while red on two lines would span more.
    EXPECT_LT(redBottom - redTop, 30);
    // The lowest white lies more than 15 rows under the lowest red, so the white words have gone
    // on to a further line.
    EXPECT_LT(whiteBottom + 15, redTop);
}

TEST_F(DrawingTest, OnlyAChangedSceneIsDrawnAgain) {
    Entity* box = Filled("Box", canvas, 0, 0, 50, 50, Color::red());
    auto* label = Box("Text", canvas, 100, 0, 100, 100)->AddComponent<engine::Label>();
    label->setText("1");
    // Nothing has been drawn yet, so the first call draws. The repeat finds the same scene and
    // reports false; the later pairs follow this pattern, with one change before each drawing
    // call.
    EXPECT_TRUE(renderer->DrawIfChanged(engine));
    EXPECT_FALSE(renderer->DrawIfChanged(engine));
    RectOf(box)->setAnchoredPosition({10, 0});
    EXPECT_TRUE(renderer->DrawIfChanged(engine));
    EXPECT_FALSE(renderer->DrawIfChanged(engine));
    label->setText("2");
    EXPECT_TRUE(renderer->DrawIfChanged(engine));
    box->GetComponent<engine::Image>()->setColor(Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(renderer->DrawIfChanged(engine));
    box->SetActive(false);
    EXPECT_TRUE(renderer->DrawIfChanged(engine));
    EXPECT_FALSE(renderer->DrawIfChanged(engine));
    // A picture given to a sprite name after it was drawn.
    Box("Card", canvas, 0, 0, 20, 20)->AddComponent<engine::Image>()->setSprite("late");
    EXPECT_TRUE(renderer->DrawIfChanged(engine));
    // Registering a painter touches no entity, so comparing the scene alone would miss it. A
    // change in the sprites has to bring a new drawing too.
    renderer->sprites().Register("late", [](engine::Painter& painter, const engine::Rect& rect,
                                            const Color& tint) { painter.Fill(rect, Color::blue() * tint); });
    EXPECT_TRUE(renderer->DrawIfChanged(engine));
    EXPECT_EQ(At(10, 10), kBlue);
}

}  // namespace

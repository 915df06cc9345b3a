// The marks the window draws over hand cards: a hint frame that shows on every card, whatever its month,
// and tags that stay inside the card.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/CardSprites.h"
#include "engine/render/CardFacePainter.h"
#include "tests/engine_render/RenderFixture.h"

using engine::CardFacePainter;
using engine::Color;
using engine::Color32;

namespace {

// Draws one registered mark at a time on the test canvas and reads the pixels back; the marks are
// registered in the constructor because Mark refers to them by name.
class CardMarksTest : public testing_support::RendererTest {
protected:
    CardMarksTest() { CardSprites::RegisterMarks(renderer->sprites()); }
    // A card-sized mark of 60 x 93 with its lower-left corner at (70, 4).
    void Mark(const std::string& sprite) {
        Box("card", canvas, 70, 4, 60, 93)->AddComponent<engine::Image>()->setSprite(sprite);
        renderer->Draw(engine);
    }
};

TEST_F(CardMarksTest, TheHintFrameIsUnlikeEveryMonthsBand) {
    const Color hint = CardFacePainter::HintColor();
    // Starts at 0, the band colour of bonus cards, so 13 colours are compared. The distance is the
    // straight line between two RGB points, alpha left out.
    for (int month = 0; month <= 12; ++month) {
        const Color band = CardFacePainter::MonthColor(month);
        const float distance =
            std::sqrt((hint.r - band.r) * (hint.r - band.r) + (hint.g - band.g) * (hint.g - band.g) +
                      (hint.b - band.b) * (hint.b - band.b));
        EXPECT_GT(distance, 0.45f) << "month " << month;
    }
    Mark("guide/state_Available");
    // One pixel inside the card's left edge, which is at x = 70, and about halfway up, where the
    // frame runs.
    const Color32 edge = At(71, 50);
    EXPECT_LT(edge.r, 60) << "the frame is drawn in the hint colour";
    EXPECT_GT(edge.g, 200);
    EXPECT_GT(edge.b, 220);
}

TEST_F(CardMarksTest, TheShakeAndBombTagsLieInsideTheCard) {
    for (const char* sprite : {"guide/state_Shake", "guide/state_Bomb", "guide/enemy_shake"}) {
        // The previous sprite's box has to go first, or its pixels would be counted for this one.
        for (engine::Entity* child : canvas->children()) engine.DestroyImmediate(child);
        Mark(sprite);
        int outside = 0, inside = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const Color32 c = At(x, y);
                // One channel above 20 is enough to count as drawn; anything darker is taken for
                // background.
                const bool drawn = c.r > 20 || c.g > 20 || c.b > 20;
                const bool inCard = x >= 70 && x < 130 && y >= 4 && y < 97;
                if (drawn) ++(inCard ? inside : outside);
            }
        EXPECT_EQ(outside, 0) << sprite << " reaches out of the card";
        // Keeps a sprite that draws nothing from passing, since it would have no pixels outside
        // either.
        EXPECT_GT(inside, 100) << sprite;
    }
}

}  // namespace

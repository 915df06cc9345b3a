/*
 * Checks a rectangle stored as a minimum corner and a size. Containment and overlap treat it as
 * half open, so neighbours that share an edge never both hold a point and do not overlap. The
 * values can be represented exactly in float, except near some edges, so corners and sizes are
 * compared without tolerance.
 */
#include <gtest/gtest.h>

#include "engine/math/Rect.h"
#include "tests/support/MathPrint.h"

using engine::Rect;
using engine::Vector2;

TEST(RectTest, ContainsTheMinimumEdgesButNotTheMaximumEdges) {
    const Rect rect(1, 2, 4, 3);  // x 1..5, y 2..5
    struct Case {
        Vector2 point;
        bool inside;
    };
    // All four corners are covered: only (1, 2) is inside, since any other touches a maximum edge.
    const Case cases[] = {
        {{1, 2}, true},   {{3, 3}, true},   {{4.999f, 4.999f}, true}, {{5, 3}, false}, {{3, 5}, false},
        {{5, 5}, false},  {{0.999f, 3}, false}, {{3, 1.999f}, false}, {{1, 5}, false}, {{5, 2}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rect.Contains(c.point), c.inside) << ::testing::PrintToString(c.point);
    EXPECT_FALSE(Rect(0, 0, 0, 0).Contains(Vector2::zero()));
    // A negative size is not turned round: x would have to be at least 2 and below 1, so nothing
    // is inside.
    EXPECT_FALSE(Rect(2, 2, -1, -1).Contains(Vector2(1.5f, 1.5f)));
}

TEST(RectTest, OverlapNeedsSharedAreaNotJustATouchingEdge) {
    const Rect rect(0, 0, 2, 2);
    EXPECT_TRUE(rect.Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_TRUE(rect.Overlaps(Rect(0.5f, 0.5f, 0.5f, 0.5f)));  // inside
    EXPECT_TRUE(Rect(0.5f, 0.5f, 0.5f, 0.5f).Overlaps(rect));
    // Here xMin of the one equals xMax of the other, 2, and a strict comparison says no.
    EXPECT_FALSE(rect.Overlaps(Rect(2, 0, 1, 2)));  // shares the right edge
    EXPECT_FALSE(rect.Overlaps(Rect(0, -1, 2, 1)));  // shares the bottom edge
    EXPECT_FALSE(rect.Overlaps(Rect(3, 3, 1, 1)));
}

TEST(RectTest, CornersCentreAndSizeDescribeTheSameRectangle) {
    const Rect rect = Rect::MinMaxRect(-1, 2, 3, 8);
    // Width is 3 - -1 = 4 and height 8 - 2 = 6, which puts the centre at (1, 5).
    EXPECT_EQ(rect, Rect(-1, 2, 4, 6));
    EXPECT_EQ(rect.xMin(), -1.0f);
    EXPECT_EQ(rect.yMin(), 2.0f);
    EXPECT_EQ(rect.xMax(), 3.0f);
    EXPECT_EQ(rect.yMax(), 8.0f);
    EXPECT_EQ(rect.center(), Vector2(1, 5));
    EXPECT_EQ(rect.size(), Vector2(4, 6));
    EXPECT_EQ(rect.position(), Vector2(-1, 2));
    EXPECT_EQ(Rect(Vector2(-1, 2), Vector2(4, 6)), rect);
    EXPECT_EQ(Rect::zero(), Rect(0, 0, 0, 0));
}

/*
 * Checks the easing curves as plain functions, then runs tweens on a UI box frame by frame and
 * reads the moved property back. A tween is a component on the entity it changes: starting one
 * moves nothing until the next frame, and Frames(count, seconds) carries it forward. Expected
 * values follow from the start value, the target and the share of the duration that has passed, so
 * changing a frame count or the box's starting state shifts them. Later tests cover the ways a
 * tween ends: landing, cancelling, being replaced, or losing its entity or graphic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Easing.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// One sample of a curve. The name serves twice: it labels failures, and it must convert back to
// the same ease through EaseFromName.
struct CurveCase {
    Ease ease;
    const char* name;
    float t;
    float expected;
};

// Values read off the curves' formulas at a few points (back and elastic overshoot).
const CurveCase kCurves[] = {
    {Ease::Linear, "Linear", 0.25f, 0.25f},
    {Ease::InQuad, "InQuad", 0.5f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.5f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.25f, 0.125f},
    {Ease::InOutQuad, "InOutQuad", 0.75f, 0.875f},
    {Ease::InCubic, "InCubic", 0.5f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.5f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.25f, 0.0625f},
    {Ease::InBack, "InBack", 0.5f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.5f, 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.25f, -0.0996818f},
    {Ease::InElastic, "InElastic", 0.5f, -0.0156250f},
    {Ease::OutElastic, "OutElastic", 0.5f, 1.0156250f},
    {Ease::InOutElastic, "InOutElastic", 0.25f, -0.0078125f},
};

TEST(EasingTest, CurvesTakeTheirValuesAndEndExactly) {
    for (const CurveCase& c : kCurves) {
        // The tolerance covers the rounded decimals in the table. InOutCubic at 0.25, for example,
        // is 4 * 0.25^3 = 0.0625. The two ends below are compared exactly, because a tween has to
        // finish on its target and not merely near it.
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4) << c.name << " at " << c.t;
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f) << c.name;
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f) << c.name;
        EXPECT_EQ(Evaluate(c.ease, -2.0f), 0.0f) << c.name << " clamps below";
        EXPECT_EQ(Evaluate(c.ease, 3.0f), 1.0f) << c.name << " clamps above";
        EXPECT_EQ(Evaluate(c.ease, NAN), 0.0f) << c.name << " takes NaN as the start";
        // An ASSERT, since the next line dereferences the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(EaseFromName(c.name).has_value()) << c.name;
        EXPECT_EQ(*EaseFromName(c.name), c.ease);
    }
    EXPECT_FALSE(EaseFromName("OutBounce").has_value());
    EXPECT_FALSE(EaseFromName("linear").has_value()) << "names are written as the curves are";
}

// Gives each test a fresh box with an Image, whose starting values the tests rely on: position 0,
// scale 1, opaque white. The pointers do not own anything; a test that destroys the box or the
// image through the engine must not use that pointer afterwards.
class TweenTest : public testing_support::EngineTest {
protected:
    TweenTest() {
        box = RectTransform::CreateEntity("box");
        // The cast is unchecked and holds because the box comes from RectTransform::CreateEntity.
        // An entity from Entity::Create has no rectangle, as later tests show.
        rect = static_cast<RectTransform*>(box->transform());
        image = box->AddComponent<Image>();
    }
    // The time scale is static state that outlives the fixture, so a test that leaves it at 2
    // would speed up the tweens of the next one.
    ~TweenTest() override { Time::setTimeScale(1); }

    Entity* box;
    RectTransform* rect;
    Image* image;
};

TEST_F(TweenTest, EachPropertyMovesAlongItsCurveAndLandsExactlyOnItsTarget) {
    // Ten frames of 0.1 s over a duration of 1 s: at frame 5 the tween is half way through its time.
    struct Case {
        const char* what;
        // A function and not a ready tween, so that each case starts when its turn comes. Tweens
        // started while the table is built would all run together.
        std::function<Tween*()> start;
        std::function<float()> read;  // one number that shows the property
        float from, to;
        Ease ease;
        // Only picks the comparison at the end of the loop. Cases other than rotation keep the
        // default, even those that move another property.
        Tween::Property property = Tween::Property::LocalPosition;
    };
    const Case cases[] = {
        {"local position",
         [&] {
             return Tween::Move(box, {100, 0, 0}, 1);
         },
         [&] { return box->transform()->localPosition().x; }, 0, 100, Ease::Linear},
        {"anchored position",
         [&] {
             return Tween::MoveAnchored(box, {0, -40}, 1);
         },
         [&] { return rect->anchoredPosition().y; }, 0, -40, Ease::InQuad},
        {"scale",
         [&] {
             return Tween::ScaleTo(box, {3, 3, 3}, 1);
         },
         [&] { return box->transform()->localScale().y; }, 1, 3, Ease::OutCubic},
        {"rotation",
         [&] {
             return Tween::RotateTo(box, {0, 0, 90}, 1);
         },
         [&] { return box->transform()->localEulerAngles().z; }, 0, 90, Ease::InOutQuad,
         Tween::Property::Rotation},
        {"size",
         [&] {
             return Tween::SizeTo(box, {50, 20}, 1);
         },
         [&] { return rect->sizeDelta().x; }, 0, 50, Ease::OutBack},
        {"colour", [&] { return Tween::ColorTo(image, Color(0, 0, 0, 1), 1); },
         [&] { return image->color().r; }, 1, 0, Ease::Linear},
        {"alpha of the graphic", [&] { return Tween::FadeTo(box, 0, 1); }, [&] { return image->color().a; },
         1, 0, Ease::InCubic},
    };
    for (const Case& c : cases) {
        Tween* tween = c.start();
        ASSERT_NE(tween, nullptr) << c.what;
        // Setting the ease after the start is early enough, because the first step is taken in the
        // next frame.
        tween->setEase(c.ease);
        EXPECT_FLOAT_EQ(c.read(), c.from) << c.what << " moves in the next frame, not in the call";
        Frames(5, 0.1);
        // Overshoot has to come through unclamped: the size case with OutBack stands at 50 *
        // 1.0877, about 54.4, half way to its target of 50. The scale case with OutCubic stands at
        // 1 + 2 * 0.875 = 2.75.
        EXPECT_NEAR(c.read(), c.from + (c.to - c.from) * Evaluate(c.ease, 0.5f), 1e-3) << c.what;
        Frames(5, 0.1);
        if (c.property == Tween::Property::Rotation)  // read back through the rotation's quaternion
            EXPECT_EQ(box->transform()->localRotation(), Quaternion::Euler({0, 0, c.to})) << c.what;
        else
            EXPECT_EQ(c.read(), c.to) << c.what << " lands exactly";
        // The tween is gone by the frame that lands it, so the next case starts on a box without
        // tweens.
        EXPECT_EQ(box->GetComponent<Tween>(), nullptr) << c.what << " removes itself";
    }
}

TEST_F(TweenTest, ScaledTimeStopsAtTimeScaleZeroAndUnscaledTimeRunsOn) {
    Tween::Move(box, {10, 0, 0}, 1);
    Entity* other = RectTransform::CreateEntity("other");
    // The same move on a second entity, so that the two clocks can be compared over the same
    // frames.
    Tween::Move(other, {10, 0, 0}, 1)->setUnscaledTime(true);
    Time::setTimeScale(0);
    // Half a second passes in real time and none in scaled time, so the unscaled tween covers 5 of
    // its 10 units while the box stays at 0.
    Frames(1, 0.5);
    EXPECT_EQ(box->transform()->localPosition().x, 0) << "paused";
    EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 5);
    Time::setTimeScale(2);
    // 0.25 s at double speed is 0.5 s of scaled time. Reaching exactly 5 also shows that the
    // paused frame added nothing to the tween's clock.
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(box->transform()->localPosition().x, 5) << "twice as fast";
}

TEST_F(TweenTest, CompletionIsCalledOnceAndNeverForACancelledOrDeadTween) {
    int completed = 0;
    Tween::Move(box, {10, 0, 0}, 0.2f)->onComplete([&] { ++completed; });
    // The tween needs two of these ten frames; the rest would expose a second call.
    Frames(10, 0.1);
    EXPECT_EQ(completed, 1);

    Tween* cancelled = Tween::Move(box, {20, 0, 0}, 1)->onComplete([&] { ++completed; });
    Frames(3, 0.1);
    const float where = box->transform()->localPosition().x;
    // Without an argument, Cancel leaves the property where it is and does not call the
    // completion.
    cancelled->Cancel();
    Frames(20, 0.1);
    EXPECT_EQ(box->transform()->localPosition().x, where) << "a cancelled tween stays where it was";

    // Cancel(true) jumps to the target and calls the completion inside the call, with no frame in
    // between. That is why the count goes from 1 to 2 here, while the plain cancel above added
    // nothing.
    Tween::Move(box, {30, 0, 0}, 1)->onComplete([&] { ++completed; })->Cancel(true);
    EXPECT_EQ(box->transform()->localPosition().x, 30) << "cancelled to its end";
    EXPECT_EQ(completed, 2);

    Tween::ScaleTo(box, {2, 2, 2}, 1)->onComplete([&] { ++completed; });
    Frames(2, 0.1);
    engine.Destroy(box);
    Frames(20, 0.1);
    EXPECT_EQ(completed, 2) << "a destroyed entity's tween ends silently";
    // An empty log shows that the tween did not report an error about the entity it lost.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenTest, ADestroyedGraphicEndsItsColourTweenSilently) {
    bool completed = false;
    Tween::ColorTo(image, Color::red(), 1)->onComplete([&] { completed = true; });
    Frames(3, 0.1);
    // Only the image goes. The box and the tween on it live on, so the tween has to notice that
    // its graphic is gone and remove itself.
    engine.Destroy(image);
    Frames(20, 0.1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(box->GetComponent<Tween>(), nullptr);
}

TEST_F(TweenTest, ANewTweenOfAPropertyReplacesTheRunningOneFromWhereItIs) {
    bool firstCompleted = false;
    Tween::Move(box, {100, 0, 0}, 1)->onComplete([&] { firstCompleted = true; });
    Frames(5, 0.1);  // half way: 50
    // Starts from the current 50, so half its time later the box is at 25. Starting from the old
    // target of 100 would give 50 there.
    Tween::Move(box, {0, 0, 0}, 1);
    Tween::ScaleTo(box, {2, 2, 2}, 1);  // another property runs beside it
    Frames(5, 0.1);
    EXPECT_NEAR(box->transform()->localPosition().x, 25, 1e-3);
    EXPECT_FLOAT_EQ(box->transform()->localScale().x, 1.5f);
    // By now more than the first tween's full second has passed, so its completion would have been
    // called had it only been hidden and not ended.
    Frames(6, 0.1);
    EXPECT_EQ(box->transform()->localPosition().x, 0);
    EXPECT_FALSE(firstCompleted);
}

TEST_F(TweenTest, APositionTweenCarriesTheWorldPositionUnderAMovedParent) {
    Entity* parent = Entity::Create("parent");
    parent->transform()->setPosition({40, 10, 0});
    box->transform()->SetParent(parent->transform(), false);
    // With the parent at (40, 10, 0), a local position of zero puts the box at world x 40, the
    // start of the tween.
    box->transform()->setLocalPosition({0, 0, 0});
    // The target is a world position in four numbers, the last unused here. Half way is 40 + 60 *
    // 0.5 = 70, and the end is local (60, 0, 0), the target less the parent's position.
    Tween::To(box, Tween::Property::Position, {100, 10, 0, 0}, 1);
    Frames(5, 0.1);
    EXPECT_NEAR(box->transform()->position().x, 70, 1e-3);
    Frames(5, 0.1);
    EXPECT_EQ(box->transform()->position(), Vector3(100, 10, 0));
    EXPECT_EQ(box->transform()->localPosition(), Vector3(60, 0, 0));
}

TEST_F(TweenTest, DelayZeroDurationAndTheCanvasGroupsAlpha) {
    auto* group = box->AddComponent<CanvasGroup>();
    Tween::FadeTo(box, 0.2f, 1)->setDelay(0.5f);
    // 0.4 s is still inside the delay, so the alpha has not moved.
    Frames(4, 0.1);
    EXPECT_EQ(group->alpha(), 1);
    Frames(6, 0.1);  // 0.5 s past the delay
    EXPECT_NEAR(group->alpha(), 1 - 0.8f * 0.5f, 1e-3);
    EXPECT_EQ(image->color().a, 1) << "the group's alpha is faded, not the graphic's";

    // A zero duration must land on the target without dividing the elapsed time by zero.
    Tween::Move(box, {7, 0, 0}, 0);
    Frames(2, 0.1);
    EXPECT_EQ(box->transform()->localPosition().x, 7);

    // A tween that has nothing to act on is not created. Code that chains setters onto the result
    // must know its target exists.
    EXPECT_EQ(Tween::Move(nullptr, {1, 0, 0}, 1), nullptr);
    EXPECT_EQ(Tween::SizeTo(Entity::Create("plain"), {1, 1}, 1), nullptr) << "no rectangle to size";
    EXPECT_EQ(Tween::ColorTo(nullptr, Color::red(), 1), nullptr);
}

TEST_F(TweenTest, ALandingSetsThePropertyAtOnceAndEndsOnlyItsRunningTween) {
    bool moveCompleted = false;
    Tween::Move(box, {100, 0, 0}, 1)->onComplete([&] { moveCompleted = true; });
    Tween::ScaleTo(box, {3, 3, 3}, 1);
    Frames(5, 0.1);
    EXPECT_TRUE(Tween::Land(box, Tween::Property::LocalPosition, {-5, 2, 0, 0}));
    EXPECT_EQ(box->transform()->localPosition(), Vector3(-5, 2, 0)) << "in the call, not a frame later";
    // Together with the five frames before, this passes the full second: the move would have
    // overwritten the landed position and called its completion, and the scale reaches its target.
    Frames(6, 0.1);
    EXPECT_EQ(box->transform()->localPosition(), Vector3(-5, 2, 0)) << "the running move ended";
    EXPECT_FALSE(moveCompleted);
    EXPECT_EQ(box->transform()->localScale().x, 3) << "the scale ran on to its end";
    EXPECT_EQ(box->GetComponent<Tween>(), nullptr) << "the landing left no tween behind";

    Tween::Move(box, {50, 0, 0}, 1)->onComplete([&] { moveCompleted = true; });
    Frames(5, 0.1);
    const float halfWay = box->transform()->localPosition().x;
    // No scale tween is running, and then no entity is given; both calls must leave the move
    // alone.
    Tween::EndRunning(box, Tween::Property::Scale);
    Tween::EndRunning(nullptr, Tween::Property::Scale);
    Frames(1, 0.1);
    EXPECT_GT(box->transform()->localPosition().x, halfWay) << "another property's tween runs on";
    // Unlike Land, this sets no value, and unlike CompleteRunning it calls no completion: the box
    // stops where the last frame left it.
    Tween::EndRunning(box, Tween::Property::LocalPosition);
    const float ended = box->transform()->localPosition().x;
    Frames(6, 0.1);
    EXPECT_EQ(box->transform()->localPosition().x, ended) << "ended where it was";
    EXPECT_FALSE(moveCompleted);

    // The four numbers are red, green, blue and alpha here. Land returns true when the entity has
    // something that carries the property, and false in the cases below.
    EXPECT_TRUE(Tween::Land(box, Tween::Property::Color, {0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_FALSE(Tween::Land(nullptr, Tween::Property::Scale, {1, 1, 1, 0}));
    Entity* plain = Entity::Create("plain");
    EXPECT_FALSE(Tween::Land(plain, Tween::Property::Size, {1, 1, 0, 0})) << "no rectangle to size";
    EXPECT_FALSE(Tween::Land(plain, Tween::Property::Color, {1, 0, 0, 1})) << "no graphic to colour";
    EXPECT_FALSE(Tween::Land(plain, Tween::Property::Alpha, {0, 0, 0, 0})) << "nothing to fade";
}

TEST_F(TweenTest, CompletingRunningTweensLandsThemAndCallsTheirCompletionsOnce) {
    std::vector<std::string> completed;
    Tween::Move(box, {100, 0, 0}, 1)->onComplete([&] { completed.push_back("move"); });
    Tween::ScaleTo(box, {3, 3, 3}, 1)->onComplete([&] {
        completed.push_back("scale");
        Tween::ScaleTo(box, {5, 5, 5}, 1);  // started by a completion: not one of those being completed
    });
    Frames(2, 0.1);
    // The completion starts a new scale tween during this call. The scale still reads 3
    // afterwards, so the new tween was not swept up in the same pass, which could otherwise go on
    // without end if completions kept starting tweens.
    Tween::CompleteRunning(box, Tween::Property::Scale);
    EXPECT_EQ(box->transform()->localScale().x, 3);
    EXPECT_EQ(completed, std::vector<std::string>{"scale"});
    EXPECT_LT(box->transform()->localPosition().x, 100) << "the move runs on";

    Tween::CompleteRunning(nullptr);
    // Without a property it completes every tween running at the time of the call: the move, and
    // the scale to 5. That scale has no completion of its own, so the list gains just "move".
    Tween::CompleteRunning(box);
    EXPECT_EQ(box->transform()->localPosition().x, 100);
    EXPECT_EQ(box->transform()->localScale().x, 5) << "the scale the completion started landed too";
    EXPECT_EQ(completed, (std::vector<std::string>{"scale", "move"}));
    Frames(3, 0.1);
    EXPECT_EQ(box->GetComponent<Tween>(), nullptr);
}

}  // namespace

/*
 * Steps the transform tweens frame by frame and checks their start, their halfway values and an
 * exact landing. Each routine runs on a SequenceHost that sits on the moved entity, and a shared
 * counter records how often the finish callback ran. Values on the way are compared with a
 * tolerance because they are interpolated, while end values are mostly compared for equality
 * because a tween must set its target itself in the last step. Further tests cover paused game
 * time, vanished objects, restarts and a competing engine tween on the same property.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/components/TransformExtension.h"
#include "core/routines/SequenceHost.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Tween.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MathPrint.h"

using namespace Zendra;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

class TransformExtensionTest : public testing_support::EngineTest {
protected:
    TransformExtensionTest() {
        mover = engine::Entity::Create("mover");
        tran = mover->transform();
        host = mover->AddComponent<SequenceHost>();
    }
    // Starts `routine` on the host and counts its finishes.
    engine::RoutineHandle Run(engine::Routine routine) {
        // StartCo already runs the first step, so a routine that ends there has raised the counter
        // by the time this returns, and the handle tests false.
        return host->StartCo(std::move(routine), EventEx::On<>([this] { ++finished; }));
    }
    // Steps quarter seconds until the host is idle; the number of frames it took.
    int RunToEnd(int limit = 100) {
        // The limit turns a tween that does not end into a failed check instead of a test that
        // hangs.
        int frames = 0;
        while (host->isRunning() && frames < limit) {
            Frames(1, 0.25);
            ++frames;
        }
        return frames;
    }
    // Compares each axis on its own, so a failure names the axis that is off.
    static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
    engine::Entity* mover;
    engine::Transform* tran;
    SequenceHost* host;
    int finished = 0;
};

TEST_F(TransformExtensionTest, MoveStartsOneStepLateIsHalfwayAtHalfTimeAndLandsExactly) {
    tran->setPosition({0, 0, 0});
    const Vector3 dest(0.1f, 7.3f, -2.9f);  // not exactly reachable by interpolation
    EXPECT_TRUE(Run(TransformExtension::CoMoveFor(tran, dest, 1.0f)));
    // The step taken inside StartCo leaves the position alone; movement begins with the first
    // frame after it.
    EXPECT_EQ(tran->position(), Vector3::zero());
    Frames(2, 0.25);
    ExpectNear(tran->position(), dest * 0.5f);
    Frames(1, 0.25);
    // Three quarters of a second have passed, so the tween must neither have ended early nor have
    // called back.
    EXPECT_TRUE(host->isRunning());
    Frames(1, 0.25);  // 1 second reached
    EXPECT_EQ(tran->position(), dest);
    EXPECT_FALSE(host->isRunning());
    EXPECT_EQ(finished, 1);
}

TEST_F(TransformExtensionTest, OddFrameTimesStillLandExactlyOnTheTarget) {
    tran->setLocalScale({1, 1, 1});
    Run(TransformExtension::CoScaleFor(tran, 1.37f, 0.9f));
    int frames = 0;
    while (host->isRunning() && frames < 200) {
        Frames(1, 1.0 / 60);
        ++frames;
    }
    EXPECT_EQ(tran->localScale(), Vector3(1.37f, 1.37f, 1.37f));
    // 0.9 s at 60 frames a second is 54 frames. Rounding in the summed frame times may leave the
    // total just short of 0.9, which costs one more frame.
    EXPECT_GE(frames, 54);
    EXPECT_LE(frames, 55);
}

TEST_F(TransformExtensionTest, GameTimeDrivesTheTween) {
    Run(TransformExtension::CoMoveFor(tran, Vector3(8, 0, 0), 1.0f));
    Frames(1, 0.25);
    ExpectNear(tran->position(), {2, 0, 0});
    engine::Time::setTimeScale(0);  // the game is paused
    // Two seconds of real time pass, twice the whole tween, yet a time scale of 0 yields no game
    // time and the position must hold.
    Frames(8, 0.25);
    ExpectNear(tran->position(), {2, 0, 0});
    engine::Time::setTimeScale(2);  // the remaining 0.75 s of game time take 0.375 s
    // 0.125 s at double speed is 0.25 s of game time, a quarter of the way, so x goes from 2 to 4
    // and reaches 8 on the third such frame.
    Frames(1, 0.125);
    ExpectNear(tran->position(), {4, 0, 0});
    Frames(1, 0.125);
    EXPECT_TRUE(host->isRunning());
    Frames(1, 0.125);
    EXPECT_EQ(tran->position(), Vector3(8, 0, 0));
    EXPECT_EQ(finished, 1);
}

// Every tween with a duration of 0 or less (or not a number) sets its target in the first step and ends
// there, so StartCo gives no handle and the finish callback has already run.
TEST_F(TransformExtensionTest, NoPositiveDurationSetsTheTargetInTheFirstStep) {
    engine::RectTransform* rect =
        dynamic_cast<engine::RectTransform*>(engine::RectTransform::CreateEntity("rect")->transform());
    engine::Transform* dest = engine::Entity::Create("dest")->transform();
    dest->setPosition({3, 3, 3});
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    // `make` builds a fresh routine for each number, as a routine runs through once, and `landed`
    // tells whether its target was reached exactly. In the \"move to\" row the number is a speed,
    // not a duration.
    struct Case {
        std::string name;
        std::function<engine::Routine(float)> make;
        std::function<bool()> landed;
    } cases[] = {
        {"move", [&](float d) { return TransformExtension::CoMoveFor(tran, Vector3(1, 2, 3), d); },
         [&] { return tran->position() == Vector3(1, 2, 3); }},
        {"follow", [&](float d) { return TransformExtension::CoMoveFor(tran, dest, d, Vector3(1, 0, 0)); },
         [&] { return tran->position() == Vector3(4, 3, 3); }},
        {"move to", [&](float d) { return TransformExtension::CoMoveTo(tran, Vector3(5, 0, 0), d); },
         [&] { return tran->position() == Vector3(5, 0, 0); }},
        {"jump",
         [&](float d) { return TransformExtension::CoJumpFor(tran, Vector3(6, 1, 0), JumpData(10, d)); },
         [&] { return tran->position() == Vector3(6, 1, 0); }},
        {"scale", [&](float d) { return TransformExtension::CoScaleFor(tran, 2.0f, d); },
         [&] { return tran->localScale() == Vector3(2, 2, 2); }},
        {"euler", [&](float d) { return TransformExtension::CoRotateFor(tran, Vector3(0, 90, 0), d); },
         [&] { return tran->localRotation() == quarter; }},
        {"quaternion", [&](float d) { return TransformExtension::CoRotateFor(tran, quarter, d); },
         [&] { return tran->localRotation() == quarter; }},
        {"sizing", [&](float d) { return TransformExtension::CoSizingFor(rect, Vector3(30, 40, 99), d); },
         [&] { return rect->sizeDelta() == Vector2(30, 40); }},
    };
    // NaN gives false in every ordered comparison, so a check written as `duration <= 0` would let
    // it through; a check for a positive duration catches all three.
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        for (const Case& c : cases) {
            // Several rows share a target, such as the two rotations, so without this reset a row
            // could pass on what an earlier one left behind.
            tran->setPosition({0, 0, 0});
            tran->setLocalScale({1, 1, 1});
            tran->setLocalRotation(Quaternion::identity());
            rect->setSizeDelta({0, 0});
            finished = 0;
            EXPECT_FALSE(Run(c.make(duration))) << c.name << " " << duration;
            EXPECT_TRUE(c.landed()) << c.name << " " << duration;
            EXPECT_EQ(finished, 1) << c.name << " " << duration;
        }
    }
}

TEST_F(TransformExtensionTest, FollowingMoveLandsWhereTheDestinationIsAtTheLastStep) {
    engine::Transform* dest = engine::Entity::Create("dest")->transform();
    dest->setPosition({4, 0, 0});
    // The offset is added to the destination, so the move heads for (4, 1, 0) and is at (2, 0.5,
    // 0) halfway.
    Run(TransformExtension::CoMoveFor(tran, dest, 1.0f, Vector3(0, 1, 0)));
    Frames(2, 0.25);
    ExpectNear(tran->position(), {2, 0.5f, 0});
    // The path is worked out anew in each step from the original start to the destination's
    // present place. That is why x falls back to 0 at once instead of drifting there from 2.
    dest->setPosition({0, 8, 0});
    Frames(1, 0.25);
    ExpectNear(tran->position(), {0, 6.75f, 0});  // three quarters of the way to (0, 9, 0)
    dest->setPosition({-2, -2, 5});
    Frames(1, 0.25);
    // The last step uses the place set just before it: (-2, -2, 5) + (0, 1, 0).
    EXPECT_EQ(tran->position(), Vector3(-2, -1, 5));
}

TEST_F(TransformExtensionTest, GoneObjectsEndTheTweenWithoutBeingTouched) {
    // None at the first step: nothing changes.
    tran->setPosition({1, 1, 1});
    // An empty Ref stands for an object that is already gone. The routine ends in its first step,
    // so there is no handle to keep.
    EXPECT_FALSE(
        Run(TransformExtension::CoMoveFor(engine::Ref<engine::Transform>(), Vector3(9, 9, 9), 1.0f)));
    EXPECT_FALSE(Run(TransformExtension::CoMoveFor(tran, engine::Ref<engine::Transform>(), 1.0f)));
    EXPECT_EQ(tran->position(), Vector3(1, 1, 1));

    // The followed destination is destroyed on the way: the move stops where it was.
    engine::Entity* destEntity = engine::Entity::Create("dest");
    destEntity->transform()->setPosition({5, 1, 1});
    // Runs from x = 1 to x = 5: two frames reach 3, the third reaches 4 before the destination is
    // destroyed, and the fourth finds it gone and ends the tween.
    Run(TransformExtension::CoMoveFor(tran, destEntity->transform(), 1.0f));
    Frames(2, 0.25);
    engine.Destroy(destEntity);  // at the end of the next frame, after its step
    Frames(2, 0.25);
    EXPECT_FALSE(host->isRunning());
    ExpectNear(tran->position(), {4, 1, 1});  // three quarters of the way, not snapped to (5, 1, 1)

    // The moved transform is destroyed while a host elsewhere runs its tween.
    engine::Entity* other = engine::Entity::Create("other");
    // The host sits on `mover`, so it survives the end of `other`, and the tween itself has to
    // notice that its transform is gone.
    Run(TransformExtension::CoRotateFor(other->transform(), Vector3(0, 0, 90), 1.0f));
    Frames(1, 0.25);
    engine.Destroy(other);
    // The first frame still takes its step and then carries out the destruction; the second meets
    // the missing transform.
    Frames(2, 0.25);
    EXPECT_FALSE(host->isRunning());
}

TEST_F(TransformExtensionTest, EulerRotationTurnsFromTheFoldedStartToTheTargetAsGiven) {
    struct Case {
        // The start angle is folded into -180 to 180 and the target is taken as written. 350
        // becomes -10, so halfway to 180 is (-10 + 180) / 2 = 85. From -170 to 170 the turn goes
        // the long way through 0, not the 20 degrees across 180.
        float from, to, half;
    } cases[] = {{0, 90, 45}, {350, 10, 0}, {350, 180, 85}, {-170, 170, 0}};
    for (const Case& c : cases) {
        tran->setLocalEulerAngles({0, 0, c.from});
        Run(TransformExtension::CoRotateFor(tran, Vector3(0, 0, c.to), 1.0f));
        Frames(2, 0.25);
        // Measures the angle between the two rotations instead of comparing Euler values, since
        // one rotation can be written as several sets of Euler angles.
        const float angle = Quaternion::Angle(tran->localRotation(), Quaternion::Euler(0, 0, c.half));
        EXPECT_NEAR(angle, 0.0f, 0.05f) << c.from << " -> " << c.to;
        RunToEnd();
        EXPECT_EQ(tran->localRotation(), Quaternion::Euler(0, 0, c.to));
    }
}

TEST_F(TransformExtensionTest, QuaternionRotationInterpolatesAndNormalises) {
    const Quaternion dest = Quaternion::Euler(0, 90, 0);
    Run(TransformExtension::CoRotateFor(tran, dest, 1.0f));
    Frames(2, 0.25);
    const Quaternion half = tran->localRotation();
    // The dot product with itself is the squared length. A plain average of the two quaternions
    // would give about 0.85 here, so this shows that the result is normalised.
    EXPECT_NEAR(Quaternion::Dot(half, half), 1.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
    RunToEnd();
    EXPECT_EQ(tran->localRotation(), dest);
}

TEST_F(TransformExtensionTest, MoveToTakesDistanceOverSpeed) {
    tran->setPosition({0, 0, 0});
    // The last argument is a speed: 4 units at 2 per second take 2 s, which is eight
    // quarter-second frames. Four frames reach the middle, seven are still under way and the
    // eighth lands.
    Run(TransformExtension::CoMoveTo(tran, Vector3(0, 4, 0), 2.0f));
    EXPECT_EQ(tran->position(), Vector3::zero());
    Frames(4, 0.25);
    ExpectNear(tran->position(), {0, 2, 0});
    Frames(3, 0.25);
    EXPECT_TRUE(host->isRunning());
    Frames(1, 0.25);
    EXPECT_EQ(tran->position(), Vector3(0, 4, 0));
    EXPECT_EQ(finished, 1);
}

TEST_F(TransformExtensionTest, JumpFollowsTheThrownArcAndKeepsItsDepth) {
    tran->setPosition({0, 0, 5});
    // The height starts with an upward speed of 10, and a pull of 20 brings it back to 0 after 1
    // s. Halfway it is 10 * 0.5 - 20 * 0.25 / 2 = 2.5. The target's z of 0 is ignored and the
    // start's 5 is kept.
    Run(TransformExtension::CoJumpFor(tran, Vector3(4, 0, 0), JumpData(10, 1)));
    EXPECT_EQ(tran->position(), Vector3(0, 0, 5));
    Frames(1, 0.25);
    ExpectNear(tran->position(), {1, 1.875f, 5});  // 10·0.25 − 20·0.25²/2
    Frames(1, 0.25);
    ExpectNear(tran->position(), {2, 2.5f, 5});  // the peak
    Frames(2, 0.25);
    ExpectNear(tran->position(), {4, 0, 5});
    EXPECT_FALSE(host->isRunning());
}

TEST_F(TransformExtensionTest, SizingTweensTheRectanglesSize) {
    auto* rect =
        dynamic_cast<engine::RectTransform*>(engine::RectTransform::CreateEntity("panel")->transform());
    rect->setSizeDelta({100, 50});
    Run(TransformExtension::CoSizingFor(rect, Vector3(200, 150, 7), 1.0f));
    Frames(2, 0.25);
    // The averages (100 + 200) / 2 and (50 + 150) / 2 are exact in floating point, so no tolerance
    // is needed. The z of 7 has no place in a two-dimensional size.
    EXPECT_EQ(rect->sizeDelta(), Vector2(150, 100));
    RunToEnd();
    EXPECT_EQ(rect->sizeDelta(), Vector2(200, 150));
    EXPECT_EQ(rect->rect().size(), Vector2(200, 150));
}

TEST_F(TransformExtensionTest, RestartStopsWithTheFinishCallbackThenGoesOnFromTheCurrentValue) {
    Run(TransformExtension::CoMoveFor(tran, Vector3(4, 0, 0), 1.0f));
    Frames(2, 0.25);
    // Passing true asks for the finish callback although the tween has covered only half its way.
    host->StopCo(true);
    EXPECT_EQ(finished, 1);
    ExpectNear(tran->position(), {2, 0, 0});  // a stopped tween leaves the value where it was
    // Starts from the (2, 0, 0) where the stopped tween left off, so only y changes from here:
    // half of 4 is 2.
    Run(TransformExtension::CoMoveFor(tran, Vector3(2, 4, 0), 1.0f));
    Frames(2, 0.25);
    ExpectNear(tran->position(), {2, 2, 0});
    RunToEnd();
    EXPECT_EQ(tran->position(), Vector3(2, 4, 0));
    EXPECT_EQ(finished, 2);
}

// The tweens are the engine's: one started on the same property of the same entity takes over from them.
TEST_F(TransformExtensionTest, AnEngineTweenOfTheSamePropertyTakesOver) {
    tran->setLocalScale({1, 1, 1});
    Run(TransformExtension::CoScaleFor(tran, 3.0f, 1.0f));
    Frames(2, 0.25);
    // Both tweens write the local scale, and letting both run would make them overwrite each other
    // in each frame.
    engine::Tween::ScaleTo(mover, Vector3(0.5f, 0.5f, 0.5f), 0.5f);
    Frames(1, 0.25);
    EXPECT_FALSE(host->isRunning());
    // Being replaced ends the routine through its normal finish, so the callback runs once and a
    // caller waiting for it is not left hanging.
    EXPECT_EQ(finished, 1);
    Frames(1, 0.25);
    EXPECT_EQ(tran->localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(TransformExtensionTest, ChildLayerIsSetDepthFirstBelowTheTransform) {
    engine::Entity* a = engine::Entity::Create("a", mover);
    engine::Entity* a1 = engine::Entity::Create("a1", a);
    engine::Entity* b = engine::Entity::Create("b", mover);
    // Differs from the 5 set below, so a call that also changed the root would show.
    mover->setLayer(3);
    TransformExtension::SetChildLayer(tran, 5);
    EXPECT_EQ(mover->layer(), 3);
    EXPECT_EQ(a->layer(), 5);
    // a1 is a grandchild, which shows that the call goes below the direct children.
    EXPECT_EQ(a1->layer(), 5);
    EXPECT_EQ(b->layer(), 5);
    TransformExtension::SetChildLayer(nullptr, 1);  // nothing to do
}

}  // namespace

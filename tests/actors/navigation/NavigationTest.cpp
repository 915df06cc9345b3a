/*
 * Walks, throws, warps and stops actors on a small level with a floor, a wall and a raised
 * platform. PlaceActor puts a NavMeshAgent and an ActorNavAgent on one entity; the second takes
 * the orders and the first holds path, velocity and distance. An order such as MoveTo is accepted
 * or refused inside the call, while the path and the movement follow in later frames. The tests
 * therefore check the immediate result first, then run frames and check where the actor ended up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/navigation/ActorNavAgent.h"
#include "actors/navigation/NavMeshAgent.h"
#include "engine/math/Random.h"
#include "tests/actors/navigation/TestLevel.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MathPrint.h"

using namespace Zendra;
using engine::Vector3;

namespace {

// The mesh lies a voxel's height above the floor it was built from, so positions are compared across it.
float FlatDistance(const Vector3& a, const Vector3& b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

class NavigationTest : public testing_support::EngineTest {
protected:
    // An actor standing at `at` with a walking agent of radius 0.3.
    ActorNavAgent* PlaceActor(const Vector3& at) {
        // The position is set before the agent is added, so that the agent starts on the mesh at
        // this spot and not at the origin.
        engine::Entity* actor = engine::Entity::Create("actor");
        actor->transform()->setPosition(at);
        NavMeshAgent* agent = actor->AddComponent<NavMeshAgent>();
        agent->setRadius(0.3f);
        return actor->AddComponent<ActorNavAgent>();
    }
    // Runs frames until the move is finished; false after `limit` frames.
    bool WalkUntilFinished(ActorNavAgent* actor, int limit, std::vector<Vector3>* track = nullptr) {
        // A frame runs before the first question, since a fresh order has no path until then. The
        // track receives the position after each frame, including the one that finishes the move.
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            if (track) track->push_back(actor->transform()->position());
            if (actor->IsMoveFinished()) return true;
        }
        return false;
    }

    // A member, so the level exists before a test body places its first actor.
    testing_support::ActiveTestLevel level;
};

TEST_F(NavigationTest, TheLevelHasAWalkableFloorAndAnIslandOnThePlatform) {
    ASSERT_NE(level.mesh, nullptr);
    EXPECT_GT(level.mesh->polygonCount(), 0);
    // The platform top is 1.5 above the floor. A search of 0.2 around it cannot reach down to the
    // floor, so a hit means that the top has a mesh of its own.
    EXPECT_TRUE(level.mesh->SamplePosition({-3, 1.5f, 3}, 0.2f).has_value());
    // Inside the wall there is nothing to stand on.
    EXPECT_FALSE(level.mesh->SamplePosition({0, 0, 2}, 0.5f).has_value());
    std::string error;
    // Geometry without triangles gives a null mesh and a reason in the error string.
    EXPECT_EQ(NavMesh::Build(NavGeometry{}, NavMeshSettings{}, &error), nullptr);
    EXPECT_NE(error.find("no triangles"), std::string::npos) << error;
}

TEST_F(NavigationTest, AnActorWalksAroundTheWallAndFinishesAtItsDestination) {
    ActorNavAgent* actor = PlaceActor({-3, 0, 0});
    NavMeshAgent* agent = actor->navAgent();
    ASSERT_TRUE(agent->isOnNavMesh());
    // True means that the order was accepted and the speed set. The path is still pending, so the
    // remaining distance is infinite; a 0 there would look like an arrival.
    ASSERT_TRUE(actor->MoveTo({3, 0, 0}, 3.5f));
    EXPECT_EQ(actor->currentSpeed(), 3.5f);
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), NavMeshAgent::Infinity);
    EXPECT_FALSE(actor->IsMoveFinished());

    Frames(1);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(actor->IsPathInvalid());
    // Round the end of the wall: much longer than the straight 6 units.
    EXPECT_GT(agent->remainingDistance(), 8.0f);

    std::vector<Vector3> track;
    ASSERT_TRUE(WalkUntilFinished(actor, 600, &track));
    EXPECT_LT(FlatDistance(actor->transform()->position(), {3, 0, 0}), 0.06f)
        << testing::PrintToString(actor->transform()->position());
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    // An actor that has arrived stands still but does not count as blocked, unlike one that was
    // stopped on its way.
    EXPECT_FALSE(actor->IsMoveBlocked());
    // The wall stands across x = 0 and leaves a way past it below z = -3. A point this near to x =
    // 0 with a larger z would mean that the actor had cut through the wall.
    for (const Vector3& p : track)
        if (std::fabs(p.x) < 0.8f) EXPECT_LT(p.z, -3.0f) << testing::PrintToString(p);
}

TEST_F(NavigationTest, AGoalOnThePlatformGivesAPartialPathThatEndsAtTheNearestFloor) {
    ActorNavAgent* actor = PlaceActor({-3, 0, -2});
    // The order is accepted although the goal cannot be reached. The partial path counts as
    // invalid, yet it can be walked, and the move finishes at the end of that path.
    ASSERT_TRUE(actor->MoveTo({-3, 1.5f, 3}, 3.5f));
    EXPECT_TRUE(actor->IsPathInvalid());
    EXPECT_EQ(actor->navAgent()->pathStatus(), NavMeshAgent::PathStatus::PathPartial);
    ASSERT_TRUE(WalkUntilFinished(actor, 600));
    // Stopped on the floor beside the platform, never on top.
    const Vector3 end = actor->transform()->position();
    EXPECT_LT(end.y, 0.5f) << testing::PrintToString(end);
    // Finishing says nothing about the goal: the actor stands more than one unit from it on the
    // ground plane.
    EXPECT_GT(FlatDistance(end, {-3, 0, 3}), 1.0f) << testing::PrintToString(end);
}

TEST_F(NavigationTest, APointFarFromTheMeshIsNotMovableAndGivesTheCurrentDestination) {
    ActorNavAgent* actor = PlaceActor({3, 0, -3});
    // Gives the agent a destination to fall back on. No frame is needed, as the destination is
    // known while the path is still pending.
    ASSERT_TRUE(actor->MoveTo({3, 0, 3}, 2.0f));
    // The walkable edge is at x = 4.7. The first point, 6.2, lies 1.5 beyond it and is refused,
    // with the current destination written out; the second, 5.2, lies 0.5 beyond and is moved onto
    // the mesh near 4.7.
    Vector3 destination;
    // The walkable floor ends 0.3 inside the floor's edge at x = 5.
    EXPECT_FALSE(actor->IsMovable({6.2f, 0, 0}, destination));
    EXPECT_LT(FlatDistance(destination, {3, 0, 3}), 0.01f) << testing::PrintToString(destination);
    EXPECT_TRUE(actor->IsMovable({5.2f, 0, 0}, destination));
    EXPECT_NEAR(destination.x, 4.7f, 0.15f);
    EXPECT_FALSE(actor->navAgent()->SetDestination({30, 0, 30}));
}

TEST_F(NavigationTest, ADisabledAgentRefusesAMoveAndIgnoresAKnockBack) {
    ActorNavAgent* actor = PlaceActor({-4, 0, -4});
    // A value other than the 5.0 asked for below, to show that a refused move leaves the speed
    // untouched.
    actor->setCurrentSpeed(2.0f);
    actor->setNavEnabled(false);
    EXPECT_FALSE(actor->MoveTo({3, 0, -4}, 5.0f));
    EXPECT_EQ(actor->currentSpeed(), 2.0f);
    EXPECT_FALSE(actor->navAgent()->hasPath());
    actor->BeThrown({1, 0, 0}, 3, 0.5f, false);
    EXPECT_FALSE(actor->isBeingThrown());
}

// One knock-back with its distance, duration and resistance, and the distance along x that the
// actor is expected to cover.
struct KnockBack {
    const char* name;
    float distance;
    float duration;
    float weight;
    bool applyWeight;
    bool throwable;
    float travelled;
};

class KnockBackTest : public NavigationTest, public testing::WithParamInterface<KnockBack> {};

TEST_P(KnockBackTest, TheWholeKnockBackCoversItsDistanceEvenWhenTheFramesFallShort) {
    const KnockBack& c = GetParam();
    ActorNavAgent* actor = PlaceActor({-4, 0, -4});
    const Vector3 start = actor->transform()->position();
    // The smallest actor data that can carry a weight and a throwable flag. It goes straight to
    // the agent, with no controller involved.
    struct Data : IActorData {
        float weight;
        bool throwable;
        std::string name() const override { return "thrown"; }
        std::string modelPath() const override { return ""; }
        float modelScale() const override { return 1; }
        float fActorSpeed() const override { return 1; }
        float fActorWeight() const override { return weight; }
        bool bThrowable() const override { return throwable; }
    };
    auto data = std::make_shared<Data>();
    data->weight = c.weight;
    data->throwable = c.throwable;
    actor->InitActor(data);
    // At 0.07 per frame, seven frames cover 0.49 of the 0.5 seconds, so the eighth has just 0.01
    // left to cover. Twenty frames make 1.4 seconds, well past the end of the longest case.
    actor->BeThrown({1, 0, 0}, c.distance, c.duration, c.applyWeight);
    // Frames that do not divide the duration: the last one makes up the rest.
    Frames(20, 0.07);
    EXPECT_FALSE(actor->isBeingThrown());
    EXPECT_NEAR(actor->transform()->position().x - start.x, c.travelled, 1e-3f);
    EXPECT_NEAR(actor->transform()->position().z, start.z, 1e-3f);
}

// When weight applies, the distance is multiplied by 1 - weight: 3 * (1 - 0.5) = 1.5, and a weight
// of 1 leaves 0. With applyWeight off the full 3 is covered. A duration of zero or less moves the
// actor nowhere, although the distance is 3.
INSTANTIATE_TEST_SUITE_P(Cases, KnockBackTest,
                         testing::Values(KnockBack{"HalfWeight", 3, 0.5f, 0.5f, true, true, 1.5f},
                                         KnockBack{"WeightNotApplied", 3, 0.5f, 0.5f, false, true, 3.0f},
                                         KnockBack{"FullWeight", 3, 0.5f, 1.0f, true, true, 0.0f},
                                         KnockBack{"NotThrowable", 3, 0.5f, 0, true, false, 0.0f},
                                         KnockBack{"NoDistance", 0, 0.5f, 0, true, true, 0.0f},
                                         KnockBack{"NoDuration", 3, 0, 0, true, true, 0.0f},
                                         KnockBack{"NegativeDuration", 3, -1, 0, true, true, 0.0f}),
                         [](const testing::TestParamInfo<KnockBack>& info) { return info.param.name; });

TEST_F(NavigationTest, AKnockBackOfNoDurationEndsAtOnceAndStopsARunningOne) {
    ActorNavAgent* actor = PlaceActor({-4, 0, -4});
    actor->BeThrown({1, 0, 0}, 3, 0.5f, false);
    EXPECT_TRUE(actor->isBeingThrown());
    // Without a duration there is nothing to play, but the call still replaces the running
    // knock-back, which ends before the next frame.
    actor->BeThrown({1, 0, 0}, 3, 0, false);
    EXPECT_FALSE(actor->isBeingThrown());
}

TEST_F(NavigationTest, AKnockBackIntoTheWallStopsAtTheWall) {
    ActorNavAgent* actor = PlaceActor({-2, 0, 0});
    // On open floor a push of 4 from x = -2 would end at x = 2. The agent is held at the edge of
    // the walkable area in front of the wall, near -0.8.
    actor->BeThrown({1, 0, 0}, 4, 0.5f, false);
    Frames(40);
    EXPECT_NEAR(actor->transform()->position().x, -0.8f, 0.15f);
}

TEST_F(NavigationTest, RandomReachablePointsRepeatWithTheSeedAndLieOnTheMesh) {
    // The last argument is the number of tries, and the centre itself is returned when they run
    // out.
    auto draw = [] {
        std::vector<Vector3> points;
        for (int i = 0; i < 20; ++i) points.push_back(ActorNavAgent::RandomNavSphere({3, 0, -3}, 2, -1, 30));
        return points;
    };
    engine::Random::SetSeed(1234);
    const std::vector<Vector3> first = draw();
    // The seed is set again so that the second draw takes the same random numbers; the twenty
    // points must then match exactly, in the same order.
    engine::Random::SetSeed(1234);
    EXPECT_EQ(draw(), first);
    // The centre is also what a failed search returns, and it would pass the checks in the loop.
    // At least one point has to differ from it to show that the search found something.
    bool moved = false;
    for (const Vector3& p : first) {
        EXPECT_TRUE(level.mesh->SamplePosition(p, 0.01f).has_value()) << testing::PrintToString(p);
        EXPECT_LE(Vector3::Distance(p, {3, 0, -3}), 4.0f) << testing::PrintToString(p);
        moved = moved || !(p == Vector3(3, 0, -3));
    }
    EXPECT_TRUE(moved);
    // With no tries allowed the centre comes back unchanged, even without being placed on the
    // mesh.
    EXPECT_EQ(ActorNavAgent::RandomNavSphere({3, 0, -3}, 2, -1, 0), Vector3(3, 0, -3));
    // Far from the mesh every try fails.
    EXPECT_EQ(ActorNavAgent::RandomNavSphere({40, 0, 40}, 1, -1, 5), Vector3(40, 0, 40));
}

TEST_F(NavigationTest, AWarpPlacesTheActorOnTheMeshWithoutAPathAndAnOffsetMovesItAlongTheFloor) {
    ActorNavAgent* actor = PlaceActor({-3, 0, -3});
    ASSERT_TRUE(actor->MoveTo({3, 0, 3}, 3.5f));
    // The target is 0.3 above the floor, and the actor is set down on the mesh below it. The path
    // of the running move is dropped, or the actor would walk on towards the old goal.
    actor->WarpTo({3, 0.3f, -4});
    EXPECT_LT(FlatDistance(actor->transform()->position(), {3, 0, -4}), 0.05f);
    EXPECT_FALSE(actor->navAgent()->hasPath());
    // The offset is multiplied by the second argument: 0.5 * 2 = 1, so x goes from 3 to 4 inside
    // the call, with no frame run.
    actor->Move({0.5f, 0, 0}, 2);
    EXPECT_NEAR(actor->transform()->position().x, 4.0f, 0.01f);
    EXPECT_TRUE(actor->IsCloseEnough(actor->transform()->position()));
    actor->navAgent()->setStoppingDistance(0.5f);
    // The actor's own height is used so that the mesh's lift above the floor does not count. From
    // x = 4 the two points are 0.4 and 0.6 away, on either side of the stopping distance of 0.5.
    const float y = actor->transform()->position().y;
    EXPECT_TRUE(actor->IsCloseEnough({4.4f, y, -4}));
    EXPECT_FALSE(actor->IsCloseEnough({4.6f, y, -4}));
}

TEST_F(NavigationTest, AStoppedActorKeepsItsPathAndComesToAHalt) {
    ActorNavAgent* actor = PlaceActor({-4, 0, -4});
    ASSERT_TRUE(actor->MoveTo({4, 0, -4}, 3.5f));
    // Lets the actor get under way, so that the stop has a real velocity to bring down over the
    // sixty frames after it.
    Frames(30);
    actor->StopMove();
    Frames(60);
    EXPECT_TRUE(actor->navAgent()->hasPath());
    EXPECT_LT(actor->navAgent()->velocity().magnitude(), 0.01f);
    // Standing still with a path left to walk is what counts as blocked here.
    EXPECT_TRUE(actor->IsMoveBlocked());
    // A new order lifts the stop; the actor must be able to finish the same move afterwards.
    EXPECT_TRUE(actor->MoveTo({4, 0, -4}, 3.5f));
    EXPECT_TRUE(WalkUntilFinished(actor, 600));
}

}  // namespace

/*
 * Checks how an actor registry keeps its party, enemy and full actor lists in step, and how its
 * frame step feeds the actors' societies with squared distances. Tests list ready-made actors by
 * hand and then read the lists back. Stored distances and list snapshots are renewed by a frame
 * step, so where Frames(1) stands among the registry calls matters. The registered and
 * unregistered events are static and outlive a test, so the fixture empties them at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/registry/ActorMngManagedObject.h"
#include "actors/registry/ActorSociety.h"
#include "tests/actors/ActorFixture.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra;
using testing_support::MakeActor;

namespace {

// The registry with a way to list an enemy without the pool.
class TestRegistry : public ActorMngManagedObject {
public:
    void AddEnemy(ActorController* actor) {
        // Nothing here checks for duplicates, so an actor already in the party can be listed among
        // the enemies too, which a test below relies on.
        m_lstEnemies.push_back(actor);
        AddActor(actor);
    }
};

class ActorRegistryTest : public testing_support::EngineTest {
protected:
    ActorRegistryTest() {
        testing_support::RegisterActorTemplate(engine);
        registry = engine::Entity::Create("registry")->AddComponent<TestRegistry>();
    }
    ~ActorRegistryTest() override {
        // The tests' handlers capture locals by reference; one left in these static events could
        // be called in a later test, after those locals are gone.
        ActorManager<ActorController>::onActorRegistered = {};
        ActorManager<ActorController>::onActorUnregistered = {};
    }
    static ActorSociety* SocietyOf(ActorController* actor) {
        return dynamic_cast<ActorSociety*>(actor->society());
    }

    TestRegistry* registry = nullptr;
};

TEST_F(ActorRegistryTest, DistancesAreSquaredGapsBetweenTheRadiusSpheres) {
    ActorController* a = MakeActor(engine, {0, 0, 0});
    ActorController* b = MakeActor(engine, {2, 0, 0});
    ASSERT_NE(b, nullptr);
    // Takes b's radius from 0.3 to 0.5 while a keeps 0.3, so the distance is 2² - (0.3 + 0.5)² = 4
    // - 0.64 = 3.36.
    b->model()->ExpandRadius(0.2f);
    ASSERT_FLOAT_EQ(b->model()->actorRadius(), 0.5f);
    EXPECT_NEAR(ActorSociety::CalcDistance(a, b), 3.36f, 1e-5f);
    // The spheres now overlap: 0.25 - 0.64 would be negative, and the distance is held at 0.
    b->transform()->setPosition({0.5f, 0, 0});
    EXPECT_EQ(ActorSociety::CalcDistance(a, b), 0.0f);
    EXPECT_EQ(ActorSociety::CalcDistance(a, nullptr), ActorSociety::MAX_DISTANCE);
    EXPECT_TRUE(log.Contains("if failed!!", engine::LogLevel::Error));

    ActorSociety* society = SocietyOf(a);
    // No frame step has filled the society, so b has no entry and the answer is the largest float,
    // which fails even a limit of 1e30.
    EXPECT_EQ(society->GetSqrDistance(b), 3.4028235e38f);
    EXPECT_FALSE(society->IsInSqrDistance(b, 1e30f));
    EXPECT_EQ(society->GetSqrDistance(nullptr), ActorSociety::MAX_DISTANCE);
}

TEST_F(ActorRegistryTest, TheFrameStepFillsEverySocietyWhenAskedAndDelActorDropsTheEntries) {
    ActorController* a = MakeActor(engine, {0, 0, 0});
    ActorController* b = MakeActor(engine, {3, 0, 4});
    ActorController* c = MakeActor(engine, {0, 0, 1});
    registry->AddParty(a);
    registry->AddEnemy(b);
    registry->AddActor(c);
    // Distances have not been asked for yet, so this step must leave the societies empty.
    Frames(1);
    EXPECT_TRUE(SocietyOf(a)->actorSqrDistances().empty());

    registry->setUpdateDistances(true);
    Frames(1);
    // Three entries each, because an actor has an entry for itself too, at distance 0.
    for (ActorController* actor : {a, b, c}) EXPECT_EQ(SocietyOf(actor)->actorSqrDistances().size(), 3u);
    EXPECT_EQ(SocietyOf(a)->GetSqrDistance(a), 0.0f);
    // Both radii are 0.3, so 0.6² = 0.36 comes off the squared gap, which is 9 + 16 = 25 for b and
    // 1 for c.
    EXPECT_NEAR(SocietyOf(a)->GetSqrDistance(b), 25.0f - 0.36f, 1e-4f);
    EXPECT_NEAR(SocietyOf(a)->GetSqrDistance(c), 1.0f - 0.36f, 1e-5f);

    bool listedWhenRaised = false;
    // Looks at the enemy list from inside the event: the actor must still be in it, so a handler
    // can tell that an enemy is leaving.
    ActorManager<ActorController>::onActorUnregistered =
        EventEx::On<ActorController*>([&](ActorController* gone) {
            listedWhenRaised = std::count(registry->enemies().begin(), registry->enemies().end(), gone) == 1;
        });
    registry->DelActor(b);
    EXPECT_TRUE(listedWhenRaised);
    EXPECT_TRUE(registry->enemies().empty());
    EXPECT_EQ(registry->partyMembers(), std::vector<ActorController*>{a});
    EXPECT_EQ(registry->actors(), (std::vector<ActorController*>{a, c}));
    for (ActorController* actor : {a, c}) EXPECT_EQ(SocietyOf(actor)->actorSqrDistances().count(b), 0u);
}

TEST_F(ActorRegistryTest, AnActorListedInThePartyAndAmongTheEnemiesLeavesBothAndTheClearsEnd) {
    ActorController* a = MakeActor(engine, {0, 0, 0});
    ActorController* b = MakeActor(engine, {1, 0, 0});
    registry->AddParty(a);
    registry->AddEnemy(a);
    registry->AddEnemy(b);
    registry->DelActor(a);
    EXPECT_TRUE(registry->partyMembers().empty());
    EXPECT_EQ(registry->enemies(), std::vector<ActorController*>{b});

    registry->AddParty(b);
    // b is in both lists here, so clearing the enemies must also take it out of the party and the
    // actor list, and the call has to return.
    registry->ClearEnemies();
    EXPECT_TRUE(registry->partyMembers().empty());
    EXPECT_TRUE(registry->actors().empty());
}

TEST_F(ActorRegistryTest, MembersByIndexAndSnapshotsThatLastUntilTheNextFrameStep) {
    ActorController* a = MakeActor(engine, {0, 0, 0});
    ActorController* b = MakeActor(engine, {1, 0, 0});
    registry->AddParty(a);
    registry->AddParty(b);
    EXPECT_EQ(registry->GetPartyMemberIndex(1), b);
    EXPECT_EQ(registry->GetPartyMemberIndex(-1), nullptr);
    EXPECT_EQ(registry->GetPartyMemberIndex(2), nullptr);
    EXPECT_EQ(registry->GetEnemyMemberIndex(0), nullptr);

    const std::vector<ActorController*> taken = registry->partyMembersCopyEnumerator();
    EXPECT_TRUE(log.Contains("!!! partyMembersCopyEnumerator !!! - added ranges", engine::LogLevel::Warning));
    registry->DelParty(a);
    // The snapshot taken before DelParty is handed out again, a included; the frame step drops it
    // and the next call copies the list anew.
    EXPECT_EQ(registry->partyMembersCopyEnumerator(), taken);
    Frames(1);
    EXPECT_EQ(registry->partyMembersCopyEnumerator(), std::vector<ActorController*>{b});

    std::vector<ActorController*> called;
    registry->BroadcastActors(
        EventEx::On<ActorController*>([&](ActorController* x) { called.push_back(x); }));
    EXPECT_EQ(called, std::vector<ActorController*>{b});
}

TEST_F(ActorRegistryTest, ACreateWithoutAControllerInThePoolLogsAndRegistersNothing) {
    auto data = std::make_shared<testing_support::TestActorData>();
    data->m_name = "knight";
    int registered = 0;
    ActorManager<ActorController>::onActorRegistered =
        EventEx::On<ActorController*>([&](ActorController*) { ++registered; });
    EXPECT_EQ(registry->CreateEnemy(data), nullptr);
    EXPECT_TRUE(log.Contains("ActorManager.CreateActor(knight) is failed. ActorController is not exist on '" +
                                 ActorManager<ActorController>::PATH_ACTOR_TEMPLATE() + "'.",
                             engine::LogLevel::Error));
    EXPECT_EQ(registry->CreateActor(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("ActorManager.CreateActor(null) is failed.", engine::LogLevel::Error));
    EXPECT_EQ(registered, 0);
    EXPECT_TRUE(registry->actors().empty());
}

TEST_F(ActorRegistryTest, ClearRaisesTheUnregisteredEventForEveryActorInOrder) {
    ActorController* a = MakeActor(engine, {0, 0, 0});
    ActorController* b = MakeActor(engine, {1, 0, 0});
    registry->AddActor(a);
    registry->AddParty(b);
    std::vector<ActorController*> gone;
    ActorManager<ActorController>::onActorUnregistered =
        EventEx::On<ActorController*>([&](ActorController* x) { gone.push_back(x); });
    // The qualified name calls the base class's own Clear, whatever a derived class declares; the
    // party list has to be empty after it as well.
    registry->ActorManager<ActorController>::Clear();
    EXPECT_EQ(gone, (std::vector<ActorController*>{a, b}));
    EXPECT_TRUE(registry->actors().empty());
    EXPECT_TRUE(registry->partyMembers().empty());
    EXPECT_TRUE(log.Contains("ActorManager.Clear()", engine::LogLevel::Error));
}

}  // namespace

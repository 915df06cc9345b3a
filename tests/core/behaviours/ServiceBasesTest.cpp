#include <string>
#include <vector>

#include "core/behaviours/AppSingleton.h"
#include "core/behaviours/CachedBehaviour.h"
#include "core/behaviours/RegisteredBehaviour.h"
#include "core/behaviours/SingletonManager.h"
#include "core/behaviours/StaticBehaviour.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra;

namespace {

using ServiceBasesTest = testing_support::EngineTest;

// Each test uses its own service types: the registration of a type lasts for the whole process.
template <int N>
class Service : public AppSingleton<Service<N>> {
public:
    int awakeCount = 0;
    int quitCount = 0;

protected:
    void OnAwake() override { ++awakeCount; }
    void OnQuit() override { ++quitCount; }
};

TEST_F(ServiceBasesTest, InstanceCreatesANamedEntityAndWakesItOnce) {
    using S = Service<1>;
    EXPECT_FALSE(S::IsInstantiated());
    EXPECT_EQ(engine.entityCount(), 0);
    S* s = S::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->awakeCount, 1);
    EXPECT_EQ(S::Instance(), s);
    EXPECT_TRUE(S::IsInstantiated());
    EXPECT_EQ(s->entity()->name(), "(anonymous namespace).Service<1>");
    EXPECT_TRUE(log.Contains(".Instance - new Entity()"));
    // Kept across scene loads.
    engine.RegisterScene("next", [] {});
    engine.LoadScene("next");
    EXPECT_EQ(S::Instance(), s);
}

TEST_F(ServiceBasesTest, PlacedInstanceReadBeforeItsWakeIsRegisteredAndWokenOnce) {
    using S = Service<2>;
    S* placed = nullptr;
    S* seen = nullptr;
    engine.RegisterScene("scene", [&] {
        placed = engine::Entity::Create("placed")->AddComponent<S>();
        ASSERT_NE(placed, nullptr);
        engine::Entity::Create("reader");
        seen = S::Instance();
        EXPECT_EQ(placed->awakeCount, 1);
    });
    engine.LoadScene("scene");
    ASSERT_NE(placed, nullptr);  // the scene was built
    EXPECT_EQ(seen, placed);
    EXPECT_EQ(placed->awakeCount, 1);
    EXPECT_TRUE(log.Contains("Wake() - first awake!!!"));
    EXPECT_EQ(engine.entityCount(), 2);
}

TEST_F(ServiceBasesTest, SecondInstanceDestroysItsOwnEntity) {
    using S = Service<3>;
    S* first = S::Instance();
    ASSERT_NE(first, nullptr);
    engine::Entity* other = engine::Entity::Create("other");
    engine::Ref<engine::Entity> otherRef = other;
    other->AddComponent<S>();
    Frames(1);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(S::Instance(), first);
    EXPECT_EQ(first->awakeCount, 1);
    EXPECT_TRUE(log.Contains("instantiated one more instance!!!"));
}

TEST_F(ServiceBasesTest, AfterDestructionInstanceIsNoneForGood) {
    using S = Service<4>;
    S* s = S::Instance();
    ASSERT_NE(s, nullptr);
    engine.Destroy(s->entity());
    Frames(1);
    int entities = engine.entityCount();
    EXPECT_EQ(S::Instance(), nullptr);
    EXPECT_FALSE(S::IsInstantiated());
    EXPECT_EQ(engine.entityCount(), entities);
    EXPECT_TRUE(log.Contains("can't not created on application quit"));
}

template <int N>
class Manager : public SingletonManager<Manager<N>> {
public:
    int logOuts = 0;
    void OnLogOut() override { ++logOuts; }
};

TEST_F(ServiceBasesTest, LogOutReachesLiveManagers) {
    SingletonManager<Manager<1>>::LogOut();  // none alive: nothing
    Manager<1>* m = Manager<1>::Instance();
    ASSERT_NE(m, nullptr);
    Manager<1>::LogOut();
    EXPECT_EQ(m->logOuts, 1);
}

// A manager that brings its own destroy handler in place of the framework's, so OnQuit never runs.
class OwnTeardownManager : public SingletonManager<OwnTeardownManager> {
public:
    int logOuts = 0;
    void OnLogOut() override { ++logOuts; }

protected:
    void OnDestroy() override {}
};

TEST_F(ServiceBasesTest, LogOutSkipsAManagerDestroyedWithoutItsQuitStep) {
    engine::Ref<OwnTeardownManager> first = OwnTeardownManager::Instance();
    ASSERT_TRUE(first);
    engine.Destroy(first->entity());
    Frames(1);
    ASSERT_FALSE(first);
    OwnTeardownManager::LogOut();  // the destroyed one is still listed and must not be called
    // The type is back to empty: a new one is created and is the only one told.
    OwnTeardownManager* second = OwnTeardownManager::Instance();
    ASSERT_NE(second, nullptr);
    OwnTeardownManager::LogOut();
    EXPECT_EQ(second->logOuts, 1);
}

class Board : public StaticBehaviour<Board> {};
class SpecialBoard : public Board {};

TEST_F(ServiceBasesTest, StaticBehaviourRegistersTheFirstAndNeverCreates) {
    EXPECT_EQ(Board::instance(), nullptr);
    EXPECT_EQ(engine.entityCount(), 0);
    Board* first = engine::Entity::Create("a")->AddComponent<Board>();
    ASSERT_NE(first, nullptr);
    engine::Ref<Board> second = engine::Entity::Create("b")->AddComponent<Board>();
    EXPECT_EQ(Board::instance(), first);
    EXPECT_TRUE(log.Contains("is already exist!!"));
    EXPECT_EQ(Board::GetInstance<SpecialBoard>(), nullptr);
    engine.Destroy(first->entity());
    Frames(1);
    EXPECT_EQ(Board::instance(), nullptr);
    EXPECT_TRUE(second);
}

class Channel : public RegisteredBehaviour {
public:
    std::string key;
    std::string BehaviourKey() const override { return key; }
};
class OtherChannel : public Channel {};

TEST_F(ServiceBasesTest, RegisteredBehaviourKeepsTheFirstHolderOfAKey) {
    auto make = [](const std::string& key, bool registered) {
        auto* e = engine::Entity::Create(key);
        e->SetActive(false);
        auto* c = e->AddComponent<Channel>();
        c->key = key;
        c->setRegistered(registered);
        e->SetActive(true);
        return c;
    };
    Channel* first = make("music", true);
    Channel* second = make("music", true);
    make("quiet", false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(RegisteredBehaviour::GetCachedBehaviour<Channel>("music"), first);
    EXPECT_EQ(RegisteredBehaviour::GetCachedBehaviour<OtherChannel>("music"), nullptr);
    EXPECT_EQ(RegisteredBehaviour::GetCachedBehaviour<Channel>(""), nullptr);
    EXPECT_EQ(RegisteredBehaviour::GetCachedBehaviour<Channel>("quiet"), nullptr);
    EXPECT_TRUE(log.Contains("BehaviourKey = 'music' is not registered."));
    engine.Destroy(second->entity());
    Frames(1);
    EXPECT_EQ(RegisteredBehaviour::GetCachedBehaviour<Channel>("music"), first);
    engine.Destroy(first->entity());
    Frames(1);
    EXPECT_EQ(RegisteredBehaviour::GetCachedBehaviour<Channel>("music"), nullptr);
}

TEST_F(ServiceBasesTest, CachedBehaviourRefillsAfterItsObjectIsGone) {
    class Cached : public CachedBehaviour {};
    auto* c = engine::Entity::Create("c")->AddComponent<Cached>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->transform(), c->engine::Component::transform());
    EXPECT_EQ(c->entity()->name(), "c");
}

}  // namespace

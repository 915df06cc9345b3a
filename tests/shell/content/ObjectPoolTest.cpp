/*
 * Runs the object pools on real content: a pop by template name creates the pool when needed,
 * growth adds instances over several frames, and a push puts an instance back in the state of its
 * template. Asynchronous requests finish at once from an idle instance or wait for growth, so the
 * tests run frames between asking and checking. The pool tests need the full content start-up
 * first, while the particle tests build their pools by hand and skip it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "shell/content/EntityPool.h"
#include "shell/content/ManagedObject.h"
#include "shell/content/ManagedParticle.h"
#include "shell/content/ObjectPool.h"
#include "shell/content/PoolParticle.h"
#include "tests/shell/content/ContentFixture.h"

using namespace Zendra;
using ObjectPool = ObjectPoolManager::ObjectPool;
using testing_support::ContentTest;

namespace {

class ObjectPoolTest : public ContentTest {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so the bodies may use the pool
    // manager without a null check.
    void SetUp() override { ASSERT_TRUE(StartContent()); }
};

TEST_F(ObjectPoolTest, APopCreatesThePoolAndAPushRestoresTheTemplatePlacement) {
    ManagedObject* card = ObjectPoolManager::PopInstance(CARD);
    ASSERT_NE(card, nullptr);
    ObjectPool* pool = ObjectPool::FindPool(CARD);
    ASSERT_NE(pool, nullptr);
    // The pool is an entity of its own below the manager, named "POOL_" plus the template name;
    // the error texts of the requests use that name too.
    EXPECT_EQ(pool->entity()->name(), std::string("POOL_") + CARD);
    EXPECT_EQ(pool->entity()->parent(), pools->entity());
    EXPECT_TRUE(card->entity()->activeSelf());
    EXPECT_TRUE(card->isManaged());
    EXPECT_EQ(card->poolName(), CARD);

    // Parent, position and layer are all moved away from the template's values, so that the push
    // has something to restore in each of them.
    card->transform()->SetParent(nullptr);
    card->transform()->setLocalPosition({9, 9, 9});
    card->entity()->setLayer(0);
    ObjectPoolManager::PushInstance(card);
    // A second push of the same card must not list it again: with two entries, two later pops
    // would hand one instance to two users.
    ObjectPoolManager::PushInstance(card);
    EXPECT_EQ(pool->remainSize(), 1);
    EXPECT_FALSE(card->entity()->activeSelf());
    EXPECT_EQ(card->entity()->parent(), pool->entity());
    EXPECT_EQ(card->transform()->localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(card->transform()->localScale(), engine::Vector3(2, 2, 2));
    EXPECT_EQ(card->entity()->layer(), 5);
    // The idle card is reused; no new instance is made while one is waiting.
    EXPECT_EQ(ObjectPoolManager::PopInstance(CARD), card);
}

TEST_F(ObjectPoolTest, GrowthMakesOneInstancePerFrameAndARaisedTargetExtendsTheRunningRoutine) {
    ObjectPool* pool = pools->IncreasePoolAsync(CARD, 3);
    ASSERT_NE(pool, nullptr);
    // Starts with the size before the first frame, so that neighbouring entries differ by what one
    // frame added.
    std::vector<int> sizes{pool->size()};
    for (int i = 0; i < 6 && pool->isCaching(); ++i) {
        // Asks for 2 more after one frame, while the first growth is still running. The target
        // becomes 3 + 2 = 5, and the steps must still be at most one instance per frame, which a
        // second routine beside the first would break.
        if (i == 1) pools->IncreasePoolAsync(CARD, 2);
        Frames(1);
        sizes.push_back(pool->size());
    }
    EXPECT_FALSE(pool->isCaching());
    EXPECT_EQ(pool->size(), 5);
    for (std::size_t i = 1; i < sizes.size(); ++i) EXPECT_LE(sizes[i] - sizes[i - 1], 1) << i;

    // The second of three inactive instances destroyed directly: the others keep their order.
    pool->PushAll();
    // The pointers are copied before the destruction because the pool's own list closes up. All
    // five instances are idle, so four remain and the former third one moves to position 1.
    std::vector<ManagedObject*> stack;
    for (auto& ref : pool->disables()) stack.push_back(ref.get());
    engine.DestroyImmediate(stack[1]->entity());
    EXPECT_TRUE(log.Contains("Do not Destroy ManagedObject", engine::LogLevel::Warning));
    ASSERT_EQ(pool->remainSize(), 4);
    EXPECT_EQ(pool->disables()[0].get(), stack[0]);
    EXPECT_EQ(pool->disables()[1].get(), stack[2]);
}

TEST_F(ObjectPoolTest, RequestsPopAtOnceOrAfterGrowingAndFailForAMissingTemplate) {
    ObjectPool* pool = pools->IncreasePoolAsync(CARD, 1);
    Frames(2);
    ASSERT_EQ(pool->remainSize(), 1);

    auto ready = ObjectRequest::PopInstanceAsync(CARD);
    ASSERT_NE(ready, nullptr);
    // With an idle instance the request is complete when the call returns, and it is not counted
    // as pending.
    EXPECT_TRUE(ready->isDone());
    EXPECT_EQ(ObjectRequest::pendingCount(), 0u);
    ready->setActive(false);
    EXPECT_FALSE(ready->instance()->entity()->activeSelf());
    // Cancelling a finished request gives its instance back to the pool and takes the finished
    // state away.
    ready->Cancel();
    EXPECT_FALSE(ready->isDone());
    EXPECT_EQ(pool->remainSize(), 1);

    // Takes the last idle instance, which forces the next request to wait until the pool has
    // grown.
    ObjectPoolManager::PopInstance(CARD);
    auto waiting = ObjectRequest::PopInstanceAsync(CARD);
    EXPECT_FALSE(waiting->isDone());
    EXPECT_EQ(ObjectRequest::pendingCount(), 1u);
    for (int i = 0; i < 5 && !waiting->isDone(); ++i) Frames(1);
    ASSERT_TRUE(waiting->isDone());
    EXPECT_TRUE(waiting->error().empty());
    EXPECT_NE(waiting->instance(), nullptr);

    // The failure is reported through the request: it becomes done like a successful one, so a
    // caller has to look at error() before using the instance.
    auto missing = ObjectRequest::PopInstanceAsync("nothing.template");
    for (int i = 0; i < 10 && !missing->isDone(); ++i) Frames(1);
    ASSERT_TRUE(missing->isDone());
    EXPECT_EQ(missing->error(), "ObjectPoolManager.ObjectPool(POOL_nothing.template) is load failed!!!");
}

TEST_F(ObjectPoolTest, DestroyingAPoolEndsItsWaitingRequestAndAMissingPoolIsLeftAlone) {
    auto waiting = ObjectRequest::PopInstanceAsync(CARD);
    ASSERT_FALSE(waiting->isDone());
    // The pool is still empty, so the request is waiting on it. Destroying the pool must finish
    // the request with an error, or its owner would wait forever.
    pools->DestroyPool(CARD);
    Frames(1);
    ASSERT_TRUE(waiting->isDone());
    EXPECT_EQ(waiting->error(),
              std::string("ObjectPoolManager.ObjectPool(POOL_") + CARD + ") is destroyed!!!");
    Frames(1);
    EXPECT_EQ(ObjectRequest::pendingCount(), 0u);

    // The name is looked up without creating anything: neither a pool nor its "POOL_" entity may
    // appear as a side effect.
    pools->DestroyPool("never");
    EXPECT_EQ(ObjectPool::FindPool("never"), nullptr);
    EXPECT_EQ(engine.Find("POOL_never"), nullptr);
}

TEST_F(ObjectPoolTest, APoolNotUsedDuringASceneChangeGoesWithItsScope) {
    MemoryScope::BeginScope("Title");
    ObjectPoolManager::PopInstance(CARD);
    // Growing by 0 is enough to create the pool and list it in the "Title" scope.
    pools->IncreasePoolAsync("other.template", 0);
    ObjectPool* other = ObjectPool::FindPool("other.template");
    ASSERT_NE(other, nullptr);
    // The reference turns false once the pool is destroyed, where the plain pointer would be left
    // dangling.
    engine::Ref<ObjectPool> otherRef(other);
    MemoryScope::BeginNextScope("Game");
    // This pop is the use that carries the card pool over into "Game". The other pool is not
    // touched during the transition and goes with "Title".
    ObjectPoolManager::PopInstance(CARD);
    MemoryScope::EndPrevScope();
    Frames(1);
    EXPECT_NE(ObjectPool::FindPool(CARD), nullptr);
    EXPECT_EQ(ObjectPool::FindPool("other.template"), nullptr);
    EXPECT_FALSE(otherRef);
}

class PoolParticleTest : public ContentTest {};

TEST_F(PoolParticleTest, AnUnscaledParticleRunsAtRealTimeAndGoesBackWhenDead) {
    pools = engine::Entity::Create("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
    ObjectPool* pool = ObjectPool::GetPool("fx");
    ASSERT_NE(pool, nullptr);
    engine::Entity* fx = engine::Entity::Create("fx");
    auto* system = fx->AddComponent<engine::ParticleSystem>();
    // Half a second of emission and half a second of lifetime make about 1 second, or 8 steps of
    // 0.125; the limit of 20 steps below leaves room and still ends the loop.
    system->setDuration(0.5f);
    system->setStartLifetime(0.5f);
    auto* particle = fx->AddComponent<ManagedParticle>();
    ASSERT_EQ(particle->particleSystem(), system);
    // The particle was not made by this pool; pushing it hands it over and gives it the pool's
    // name.
    pool->PushInstance(particle);
    EXPECT_EQ(particle->poolName(), "fx");
    ASSERT_EQ(pool->PopInstance(), particle);
    EXPECT_TRUE(system->isPlaying());
    particle->SetUnscaledTime(true);

    engine::Time::setTimeScale(0.5f);
    // At time scale 0.5 the speed is 1 / 0.5 = 2, so the two cancel out and the particle keeps to
    // real time.
    Frames(1, 0.125);
    EXPECT_FLOAT_EQ(system->simulationSpeed(), 2.0f);
    engine::Time::setTimeScale(0.0f);
    const float before = system->time();
    // A time scale of 0 has no reciprocal. The speed is 1 here, and the particle's time still
    // moves on by the real 0.125.
    Frames(1, 0.125);
    EXPECT_FLOAT_EQ(system->simulationSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(system->time(), before + 0.125f);
    for (int i = 0; i < 20 && particle->entity()->activeSelf(); ++i) Frames(1, 0.125);
    EXPECT_FALSE(particle->entity()->activeSelf());
    EXPECT_EQ(pool->remainSize(), 1);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(PoolParticleTest, AnEntityPoolFillsToItsSizeAtStartAndGrowsOnDemand) {
    engine.RegisterTemplate("Spark", [](engine::Entity* parent) {
        engine::Entity* spark = engine::Entity::Create("spark", parent);
        spark->AddComponent<engine::ParticleSystem>();
        spark->AddComponent<PoolParticle>();
        return spark;
    });
    engine::Entity* host = engine::Entity::Create("sparks");
    // Inactive while the names are filled in, because the pool must know its template before it
    // wakes and starts.
    host->SetActive(false);
    auto* pool = host->AddComponent<EntityPool<PoolParticle>>();
    pool->m_szPoolName = "sparks";
    pool->m_szTemplateName = "Spark";
    host->SetActive(true);
    Frames(1);
    EXPECT_EQ(pool->inactiveCount(), 20);
    std::vector<PoolParticle*> popped;
    // One more than the 20 instances made at start, so the last pop has to create its own.
    for (int i = 0; i < 21; ++i) popped.push_back(pool->PopInstance());
    EXPECT_EQ(pool->activeCount(), 21);
    EXPECT_EQ(pool->inactiveCount(), 0);
    popped[0]->BackToPool();
    EXPECT_EQ(pool->inactiveCount(), 1);
    EXPECT_FALSE(popped[0]->entity()->activeSelf());
}

}  // namespace

/*
 * Drives the scope registry through its static calls: an asset loaded while a scope is current is
 * listed there by the instance ID of its engine object, and ending the scope unloads it. A
 * transition runs in a fixed order: BeginNextScope, then loads and reads, then EndPrevScope, which
 * moves what was read into the new scope and unloads the rest. The registry and the memory
 * counters are static, so the fixture resets both around each test. The assets count their
 * releases, which tells a kept asset from an unloaded one.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/device/MemoryControl.h"
#include "shell/content/MemObject.h"
#include "shell/content/MemoryScope.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra;
using engine::LogLevel;

namespace {

class TestAsset : public MemObject {
public:
    // Counts instead of destroying the entity, so that a double release shows up as 2.
    void Release() override { ++m_released; }
    int m_released = 0;
};

class MemoryScopeTest : public testing_support::EngineTest {
protected:
    MemoryScopeTest() { Reset(); }
    // The reset at the end keeps the registry from carrying a scope or an ID of this test into the
    // next one.
    ~MemoryScopeTest() override { Reset(); }
    static void Reset() {
        MemoryScope::ResetState();
        engine::MemoryControl::Reset();
    }

    // An asset holding a fresh engine object, loaded into whatever scope is current.
    std::unique_ptr<TestAsset> Load(const std::string& name) {
        auto asset = std::make_unique<TestAsset>();
        asset->SetMemoryObject(engine::Entity::Create(name));
        return asset;
    }
    // Keeps the order of the arguments, so a comparison with loadedObjectIDs() checks order as
    // well as membership. Call it while the assets are still loaded: an unloaded one gives 0.
    static std::vector<int> Ids(std::initializer_list<const TestAsset*> assets) {
        std::vector<int> ids;
        for (auto* a : assets) ids.push_back(a->objectInstanceID());
        return ids;
    }
    static bool IsLoaded(const TestAsset& a) {
        // An ID of 0 means that nothing is held, so it is ruled out before the lookup. Comparing
        // addresses makes sure that the ID leads to this very asset and not to another one.
        return a.objectInstanceID() != 0 && MemoryScope::FindScopeObject(a.objectInstanceID()) == &a;
    }
};

TEST_F(MemoryScopeTest, WithoutAScopeLoadedObjectsAreNotRegistered) {
    auto a = Load("a");
    EXPECT_NE(a->objectInstanceID(), 0);
    EXPECT_EQ(a->scopeIndex(), 0);
    // The asset holds its object and has an ID all the same; it merely stays outside the registry,
    // with scope index 0.
    EXPECT_EQ(MemoryScope::FindScopeObject(a->objectInstanceID()), nullptr);
}

TEST_F(MemoryScopeTest, FirstBeginNextScopeOpensScopeOneAndTheFollowingEndPrevScopeOnlyLogs) {
    MemoryScope::BeginNextScope("Title");
    ASSERT_NE(MemoryScope::currentScope(), nullptr);
    EXPECT_EQ(MemoryScope::currentScope()->name(), "Title");
    EXPECT_EQ(MemoryScope::currentScope()->index(), 1);
    EXPECT_EQ(MemoryScope::previousScope(), nullptr);
    auto a = Load("a");

    // There was no scope for "Title" to replace, so no transition is open. The call logs at Info
    // level, keeps the loaded asset and skips both the asset unload and the garbage collection.
    MemoryScope::EndPrevScope();
    EXPECT_TRUE(log.Contains("MemoryScope.EndPrevScope() : not exist previous scope.", LogLevel::Info));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(IsLoaded(*a));
    EXPECT_EQ(a->m_released, 0);
    EXPECT_EQ(engine::MemoryControl::unloadUnusedAssetsCount(), 0);
    EXPECT_EQ(engine::MemoryControl::collectGarbageCount(), 0);
}

TEST_F(MemoryScopeTest, NestedBeginScopeSetsTheCurrentScopeAsideWithTheNextIndex) {
    MemoryScope::BeginScope("outer");
    auto a = Load("a");
    MemoryScope::BeginScope("inner");
    EXPECT_EQ(MemoryScope::currentScope()->name(), "inner");
    // The index follows the nesting depth: "outer" has 1, so "inner" on top of it gets 2.
    EXPECT_EQ(MemoryScope::currentScope()->index(), 2);
    ASSERT_EQ(MemoryScope::stackMemoryScope().size(), 1u);
    EXPECT_EQ(MemoryScope::stackMemoryScope()[0]->name(), "outer");
    EXPECT_EQ(MemoryScope::stackMemoryScope()[0]->loadedObjectIDs(), Ids({a.get()}));

    // Only the current scope is cleared; the set-aside one and its objects stay as they are.
    auto b = Load("b");
    MemoryScope::EndScope();
    EXPECT_FALSE(IsLoaded(*b));
    EXPECT_EQ(b->m_released, 1);
    EXPECT_TRUE(IsLoaded(*a));
    // EndScope() empties the current scope without closing it: "inner" stays current and "outer"
    // stays on the stack.
    EXPECT_EQ(MemoryScope::currentScope()->name(), "inner");
    EXPECT_TRUE(MemoryScope::currentScope()->loadedObjectIDs().empty());
    EXPECT_EQ(MemoryScope::stackMemoryScope().size(), 1u);
}

TEST_F(MemoryScopeTest, TransitionKeepsWhatWasReadAndWhatLoadedAndUnloadsTheRest) {
    MemoryScope::BeginScope("Title");
    auto read = Load("read");
    auto unused = Load("unused");
    // Saved now because unloading sets the asset's ID back to 0, and the lookup further down needs
    // the old one.
    auto unusedId = unused->objectInstanceID();
    EXPECT_EQ(MemoryScope::currentScope()->loadedObjectIDs(), Ids({read.get(), unused.get()}));

    MemoryScope::BeginNextScope("Game");
    EXPECT_EQ(MemoryScope::previousScope()->name(), "Title");
    EXPECT_EQ(MemoryScope::currentScope()->name(), "Game");
    // A transition replaces the scope instead of nesting in it, so the index stays 1 where
    // BeginScope would have given 2.
    EXPECT_EQ(MemoryScope::currentScope()->index(), 1);
    auto fresh = Load("fresh");
    // memoryObject() is more than a getter: during a transition the read marks the asset as used
    // and lists it, and that is what saves it in EndPrevScope().
    EXPECT_NE(read->memoryObject(), nullptr);
    EXPECT_NE(read->memoryObject(), nullptr);  // a second read adds nothing
    EXPECT_TRUE(read->scopeUsed());
    EXPECT_EQ(MemoryScope::listUsedObjects().size(), 1u);

    MemoryScope::EndPrevScope();
    EXPECT_EQ(MemoryScope::previousScope(), nullptr);
    EXPECT_TRUE(IsLoaded(*read));
    // The mark is taken off again, so the next transition has to see a new read before it keeps
    // the asset.
    EXPECT_FALSE(read->scopeUsed());
    EXPECT_EQ(read->scopeIndex(), 1);
    EXPECT_EQ(read->m_released, 0);
    EXPECT_TRUE(IsLoaded(*fresh));
    EXPECT_EQ(fresh->m_released, 0);

    EXPECT_EQ(unused->m_released, 1);
    EXPECT_EQ(unused->objectInstanceID(), 0);
    EXPECT_EQ(unused->memoryObject(), nullptr);
    EXPECT_EQ(unused->scopeIndex(), 0);
    EXPECT_EQ(MemoryScope::FindScopeObject(unusedId), nullptr);

    // "fresh" was listed when it was loaded, and "read" is appended when the transition ends,
    // hence this order.
    EXPECT_EQ(MemoryScope::currentScope()->loadedObjectIDs(), Ids({fresh.get(), read.get()}));
    EXPECT_TRUE(MemoryScope::listUsedObjects().empty());
    // Both memory calls are made once for the whole transition, not once per unloaded asset.
    EXPECT_EQ(engine::MemoryControl::unloadUnusedAssetsCount(), 1);
    EXPECT_EQ(engine::MemoryControl::collectGarbageCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MemoryScopeTest, TransitionWithNothingUsedUnloadsThePreviousScopeWhole) {
    MemoryScope::BeginScope("Title");
    auto a = Load("a");
    auto b = Load("b");
    MemoryScope::BeginNextScope("Game");
    auto fresh = Load("fresh");
    MemoryScope::EndPrevScope();
    EXPECT_EQ(a->m_released, 1);
    EXPECT_EQ(b->m_released, 1);
    // Nobody read "fresh", but it was loaded into "Game" and so does not depend on the used list.
    EXPECT_TRUE(IsLoaded(*fresh));
    EXPECT_EQ(MemoryScope::currentScope()->loadedObjectIDs(), Ids({fresh.get()}));
    EXPECT_EQ(engine::MemoryControl::unloadUnusedAssetsCount(), 1);
}

TEST_F(MemoryScopeTest, CallsDuringATransitionAreRefusedAndChangeNothing) {
    struct Case {
        // A plain function pointer is enough since the lambdas below capture nothing; the registry
        // they call is static.
        void (*call)();
        std::string message;
    };
    const std::vector<Case> cases = {
        {[] { MemoryScope::BeginNextScope("Other"); }, "BeginNextScope('Other') is failed. call EndPrevScope() first."},
        {[] { MemoryScope::BeginScope("Other"); }, "BeginScope('Other') is failed. call EndPrevScope() first."},
        {[] { MemoryScope::EndScope(); }, "EndScope() is failed. call EndPrevScope() first."},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty registry and log, so neither the open transition nor the
        // error of the case before can influence it.
        Reset();
        log.Clear();
        MemoryScope::BeginScope("Title");
        auto a = Load("a");
        MemoryScope::BeginNextScope("Game");
        auto b = Load("b");

        // The transition from "Title" to "Game" is still open here, and that is the state in which
        // all three calls are refused.
        c.call();
        EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.message;
        EXPECT_EQ(MemoryScope::currentScope()->name(), "Game");
        EXPECT_EQ(MemoryScope::previousScope()->name(), "Title");
        EXPECT_TRUE(MemoryScope::stackMemoryScope().empty());
        EXPECT_TRUE(IsLoaded(*a));
        EXPECT_TRUE(IsLoaded(*b));
        EXPECT_EQ(engine::MemoryControl::unloadUnusedAssetsCount(), 0);
    }
}

TEST_F(MemoryScopeTest, ReadingOutsideATransitionMarksNothing) {
    auto early = Load("early");  // no scope at all
    // Reads are recorded only between BeginNextScope() and EndPrevScope(). Before any scope, and
    // in a scope with no transition open, the object is returned and the used list stays empty.
    EXPECT_NE(early->memoryObject(), nullptr);
    MemoryScope::BeginScope("Title");
    auto a = Load("a");
    EXPECT_NE(a->memoryObject(), nullptr);
    EXPECT_FALSE(early->scopeUsed());
    EXPECT_FALSE(a->scopeUsed());
    EXPECT_TRUE(MemoryScope::listUsedObjects().empty());
}

TEST_F(MemoryScopeTest, RegisteringAgainWithTheCurrentIndexIsNotListedTwice) {
    MemoryScope::BeginScope("Title");
    auto a = Load("a");
    // The load has already given the asset index 1, the same as the current scope's, so this
    // second registration adds no entry.
    MemoryScope::LoadedObject(a.get());
    EXPECT_EQ(MemoryScope::currentScope()->loadedObjectIDs(), Ids({a.get()}));

    // The next scope of a transition has the same index: a previous-scope object is not listed in it.
    MemoryScope::BeginNextScope("Game");
    MemoryScope::LoadedObject(a.get());
    EXPECT_TRUE(MemoryScope::currentScope()->loadedObjectIDs().empty());
}

TEST_F(MemoryScopeTest, MemObjectHoldsOneObjectAndUnloadsOnlyWhatItHolds) {
    MemoryScope::BeginScope("Title");
    TestAsset empty;
    // 7 is a marker: an unload that reached the registry would have put the index back to 0.
    empty.setScopeIndex(7);
    empty.Unload();
    EXPECT_EQ(empty.m_released, 0);
    EXPECT_EQ(empty.scopeIndex(), 7);  // the registry was not told
    // Setting null leaves the asset empty, with ID 0 and no entry in the scope.
    empty.SetMemoryObject(nullptr);
    EXPECT_EQ(empty.objectInstanceID(), 0);
    EXPECT_TRUE(MemoryScope::currentScope()->loadedObjectIDs().empty());

    engine::Entity* first = engine::Entity::Create("first");
    TestAsset asset;
    asset.SetMemoryObject(first);
    asset.SetMemoryObject(engine::Entity::Create("second"));  // already holding: ignored
    EXPECT_EQ(asset.objectInstanceID(), first->instanceId());
    EXPECT_EQ(MemoryScope::currentScope()->loadedObjectIDs(), Ids({&asset}));
    asset.Unload();
    // The first call cleared the ID, so the second finds nothing held and does not release again.
    asset.Unload();
    EXPECT_EQ(asset.m_released, 1);
    EXPECT_EQ(asset.objectInstanceID(), 0);
}

TEST_F(MemoryScopeTest, ToStringNamesTheHeldObject) {
    // Taken from the type itself, so the expectation does not depend on how the name of a type in
    // an unnamed namespace is written.
    const std::string type = engine::TypeName(typeid(TestAsset));
    TestAsset asset;
    EXPECT_EQ(asset.ToString(), type);
    engine::Entity* e = engine::Entity::Create("card");
    asset.SetMemoryObject(e);
    EXPECT_EQ(asset.ToString(), type + "('" + e->ToString() + "')");
}

TEST_F(MemoryScopeTest, ScopeObjectThatGoesAwayIsNeverReachedAgain) {
    MemoryScope::BeginScope("Title");
    auto keep = Load("keep");
    auto gone = Load("gone");
    MemoryScope::BeginNextScope("Game");
    EXPECT_NE(gone->memoryObject(), nullptr);  // listed as used
    // Kept because the asset itself is gone when its ID is looked up.
    const int goneId = gone->objectInstanceID();
    // At this moment the asset is in the "Title" scope and in the used list. Its destruction has
    // to remove it from the lookup and from the used list, or EndPrevScope() would follow a
    // dangling pointer.
    gone.reset();
    EXPECT_EQ(MemoryScope::FindScopeObject(goneId), nullptr);
    EXPECT_TRUE(MemoryScope::listUsedObjects().empty());
    MemoryScope::EndPrevScope();  // must not touch the destroyed asset
    // "keep" was not read during the transition, so its release shows that the previous scope was
    // still worked through.
    EXPECT_EQ(keep->m_released, 1);
}

TEST_F(MemoryScopeTest, AssetWhoseEngineObjectWasDestroyedStillUnloadsUnderItsId) {
    MemoryScope::BeginScope("Title");
    engine::Entity* e = engine::Entity::Create("short-lived");
    const int id = e->instanceId();
    TestAsset asset;
    asset.SetMemoryObject(e);
    // Destroys the engine object under the asset. The asset then returns null for the object but
    // keeps the ID it stored, which is still its key in the registry.
    engine.DestroyImmediate(e);
    EXPECT_EQ(asset.memoryObject(), nullptr);
    EXPECT_EQ(asset.objectInstanceID(), id);
    MemoryScope::EndScope();
    // The release does not depend on the engine object being alive; without it the entry would
    // stay behind under a dead ID.
    EXPECT_EQ(asset.m_released, 1);
    EXPECT_EQ(MemoryScope::FindScopeObject(id), nullptr);
}

}  // namespace

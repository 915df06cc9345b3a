/*
 * Checks in what order the engine calls a component's callbacks as entities are created, switched,
 * destroyed, renewed or loaded with a scene. Recorder components append each callback to one
 * global log, and a test drives the engine by direct calls and by Frames, then compares the log or
 * part of it with the expected sequence. The fixture empties that log when it is built, and tests
 * clear it again midway to leave setup calls out of the comparison. Small local component classes
 * act from inside a callback, for example loading a scene or destroying a neighbour, to show what
 * happens while the engine is walking its components.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Holds entries of the form tag, dot, callback in the order they ran, across all recorders, so one
// comparison covers the order between components as well.
std::vector<std::string> g_calls;

// The two notifications with a flag log a different word for each value: OnApplicationFocus(false)
// on a recorder tagged "kept" gives "kept.Blur", and true gives "kept.Focus".
class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : m_tag(std::move(tag)) {}
    std::string m_tag;

protected:
    void Awake() override { g_calls.push_back(m_tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(m_tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(m_tag + ".Start"); }
    void Update() override { g_calls.push_back(m_tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(m_tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(m_tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(m_tag + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { g_calls.push_back(m_tag + (p ? ".Pause" : ".Resume")); }
    void OnApplicationFocus(bool f) override { g_calls.push_back(m_tag + (f ? ".Focus" : ".Blur")); }
    void OnApplicationQuit() override { g_calls.push_back(m_tag + ".Quit"); }
};

// Counts the placed instances that already exist when it wakes: a scene wakes only once it is complete.
class SeesSibling : public Component {
public:
    // Stays at -1 until Awake has run, which keeps "not woken yet" apart from "woke and found
    // none", which is 0.
    int seenAtWake = -1;

protected:
    void Awake() override {
        seenAtWake = static_cast<int>(Engine::Current()->FindObjectsOfType<Recorder>().size());
    }
};

// Its exception leaves Update uncaught, so whatever called Update has to deal with it.
class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("update failed"); }
};

class LifecycleTest : public testing_support::EngineTest {
protected:
    // The log is a global and outlives the fixture object, which googletest builds anew for each
    // test. Without this, calls from an earlier test would show up in the next one's comparison.
    LifecycleTest() { g_calls.clear(); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AddingToAnActiveEntityWakesAtOnceAndStartsBeforeTheFirstUpdate) {
    Entity* e = Entity::Create("a");
    e->AddComponent<Recorder>();
    // Both calls come from inside AddComponent, since no frame has run yet.
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable"}));
    Frames(2);
    // Start appears once, ahead of the first Update, and the second frame adds just Update and
    // LateUpdate.
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.Update",
                              "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveEntityWakesWhenActivatedAndDisablesWhenDeactivated) {
    Entity* parent = Entity::Create("parent");
    Entity* child = Entity::Create("child", parent);
    // Switched off before the component is added, so the child is inactive through its parent
    // while its own flag stays true.
    parent->SetActive(false);
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
    // The Awake that was held back at AddComponent comes now, inside SetActive and without a
    // frame.
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_calls.back(), "r.OnDisable");
    g_calls.clear();
    // The component was enabled and disabled again without a frame in between, so its Start was
    // still due. The empty log shows that an inactive component gets neither that Start nor an
    // Update.
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, ActivatingAParentMarksTheWholeSubtreeBeforeAnyoneWakes) {
    class ChildWatcher : public Component {
    public:
        // Starts as false, so the test also fails if the watcher never wakes.
        bool childActiveAtWake = false;

    protected:
        // at(0) throws when there is no child, so the child must exist before the watcher wakes.
        // The test ensures this by building both under an inactive parent.
        void Awake() override { childActiveAtWake = entity()->children().at(0)->activeInHierarchy(); }
    };
    Entity* parent = Entity::Create("parent");
    parent->SetActive(false);
    Entity* child = Entity::Create("child", parent);
    auto* watcher = parent->AddComponent<ChildWatcher>();
    child->AddComponent<Recorder>();
    parent->SetActive(true);
    EXPECT_TRUE(watcher->childActiveAtWake);
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsStartAndUpdateUntilEnabled) {
    Entity* e = Entity::Create("a");
    auto* r = e->AddComponent<Recorder>();
    // Disabled before any frame has run, while Start is still due. The frame that follows must not
    // deliver it.
    r->setEnabled(false);
    Frames(1);
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    r->setEnabled(true);
    Frames(1);
    // Enabling again repeats OnEnable but not Awake, and the delayed Start arrives in the next
    // frame, just ahead of Update.
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update",
                              "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    Entity* e = Entity::Create("a");
    Entity* child = Entity::Create("child", e);
    // The tags "p" for the parent's component and "c" for the child's let the final comparison
    // show which of the two is torn down first.
    Ref<Recorder> r = e->AddComponent<Recorder>("p");
    Ref<Recorder> c = child->AddComponent<Recorder>("c");
    Ref<Entity> handle = e;
    // Lets Awake, OnEnable and Start happen first, so that after the clear the log holds just the
    // frame in which the entity goes.
    Frames(1);
    g_calls.clear();
    engine.Destroy(e);
    EXPECT_TRUE(handle);  // still there until the frame ends
    // The doomed entities still get a full Update and LateUpdate in this frame. After that the
    // child is torn down before its parent, each with OnDisable ahead of OnDestroy.
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(r);
    EXPECT_FALSE(c);
    EXPECT_TRUE(handle == nullptr);
    EXPECT_EQ(g_calls, (Calls{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "c.OnDisable",
                              "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    // Destroying the parent took the child with it, so neither of the two entities is left.
    EXPECT_EQ(engine.entityCount(), 0);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheEntity) {
    Entity* e = Entity::Create("a");
    Ref<Recorder> r = e->AddComponent<Recorder>();
    // Destroy is given the component here, not the entity, so the entity and its transform must
    // outlive it.
    engine.Destroy(r.get());
    Frames(1);
    EXPECT_FALSE(r);
    EXPECT_EQ(e->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(e->transform(), nullptr);
}

// Destructions over several frames, with the list closing its gaps between them: each time exactly the
// destroyed ones stop, and the rest update in creation order.
TEST_F(LifecycleTest, DestructionsOverSeveralFramesStopExactlyTheDestroyedOnes) {
    Entity* e = Entity::Create("a");
    // Entries stay in place after their component is destroyed, so an index keeps its meaning
    // through all rounds: 0 to 5 are "a" to "f", and the later additions become 6 for "g" and 7
    // for "h".
    std::vector<Ref<Recorder>> made;
    for (const char* tag : {"a", "b", "c", "d", "e", "f"}) made.emplace_back(e->AddComponent<Recorder>(tag));
    // Reduces the log to the tags that updated, in order: "a.Update" gives "a". The dot in the
    // suffix keeps "a.LateUpdate" out, and cutting at the first dot means a tag must not contain
    // one.
    auto updates = [] {
        Calls result;
        for (const std::string& call : g_calls)
            if (call.ends_with(".Update")) result.push_back(call.substr(0, call.find('.')));
        return result;
    };
    // Rounds build on each other. The first removes "b" and "d" and adds "g", leaving a, c, e, f,
    // g; the second removes index 4, which is "e", leaving a, c, f, g.
    struct Round {
        std::vector<int> destroy;  // indexes into `made`
        bool addOne;
        Calls updated;  // in the frame after the destructions
    } rounds[] = {
        {{1, 3}, true, {"a", "c", "e", "f", "g"}},
        {{4}, false, {"a", "c", "f", "g"}},
        {{6, 0}, true, {"c", "f", "h"}},
        {{5, 2, 7}, false, {}},
    };
    const char* nextTag[] = {"g", "h"};
    int added = 0;
    Frames(1);
    for (const Round& round : rounds) {
        for (int index : round.destroy) engine.Destroy(made[index].get());
        // Destroy is deferred, so this frame is what removes the components. Doomed ones still
        // update in it, which is why the log is cleared afterwards.
        Frames(1);
        if (round.addOne) {
            made.emplace_back(e->AddComponent<Recorder>(nextTag[added++]));
            // Gives the new component its first frame before the measured one.
            Frames(1);
        }
        g_calls.clear();
        Frames(1);
        // The loop variable is a reference into the array, so subtracting the array's start gives
        // the round's index.
        EXPECT_EQ(updates(), round.updated) << "round " << &round - rounds;
    }
}

// What an Update changes in the components of the same frame takes effect when the walk reaches them: one
// made during the walk waits for the next frame, one switched off and on again before its turn still
// runs, and one turned on behind the walk runs from the next frame.
TEST_F(LifecycleTest, ChangesMadeDuringTheUpdatesTakeEffectWhereTheWalkReachesThem) {
    using Made = std::map<std::string, Ref<Recorder>>;
    // Derives from Recorder so that it logs like the others and fits the same map of handles.
    class Actor : public Recorder {
    public:
        Actor() : Recorder("a") {}
        std::function<void()> act;

    protected:
        void Update() override {
            // Logged before the action runs, so "a" still counts as updated in the frame where it
            // destroys itself.
            Recorder::Update();
            // The action moves into a local and the member is emptied before the call. It
            // therefore runs in one Update, and the callable stays alive even when it destroys
            // this component; nothing here touches the object after the call.
            if (auto now = std::exchange(act, nullptr)) now();
        }
    };
    // Components are created in the order z, a, b, c, d. With the change made in a's Update, "z"
    // is already behind the walk and "b", "c" and "d" are still ahead of it.
    struct Case {
        const char* what;
        std::function<void(Made&)> before;  // a frame ahead
        std::function<void(Made&)> during;  // in a's Update
        // The tags that update in the frame of the change and in the one after it. They differ
        // when the change came too late for its own frame, as with "n", which is missing from the
        // first list and last in the second.
        Calls thisFrame, nextFrame;
    } cases[] = {
        {"switch off a later one",
         nullptr,
         [](Made& m) { m["c"]->setEnabled(false); },
         {"z", "a", "b", "d"},
         {"z", "a", "b", "d"}},
        {"switch a later one off and on",
         nullptr,
         [](Made& m) {
             // Off and on again within one Update must not cost "c" its turn or move it: both
             // expected lists keep it between "b" and "d".
             m["c"]->setEnabled(false);
             m["c"]->setEnabled(true);
         },
         {"z", "a", "b", "c", "d"},
         {"z", "a", "b", "c", "d"}},
        {"switch on a later one that was off",
         [](Made& m) { m["c"]->setEnabled(false); },
         [](Made& m) { m["c"]->setEnabled(true); },
         {"z", "a", "b", "c", "d"},
         {"z", "a", "b", "c", "d"}},
        {"switch on an earlier one that was off",
         [](Made& m) { m["z"]->setEnabled(false); },
         [](Made& m) { m["z"]->setEnabled(true); },
         {"a", "b", "c", "d"},
         {"z", "a", "b", "c", "d"}},
        {"destroy a later one at once",
         nullptr,
         [](Made& m) { Engine::Current()->DestroyImmediate(m["c"].get()); },
         {"z", "a", "b", "d"},
         {"z", "a", "b", "d"}},
        {"destroy itself at once",
         nullptr,
         [](Made& m) { Engine::Current()->DestroyImmediate(m["a"].get()); },
         {"z", "a", "b", "c", "d"},
         {"z", "b", "c", "d"}},
        {"add one",
         nullptr,
         [](Made& m) { m["n"] = m["a"]->entity()->AddComponent<Recorder>("n"); },
         {"z", "a", "b", "c", "d"},
         {"z", "a", "b", "c", "d", "n"}},
    };
    // Also empties the log, so each call reports just the frames since the previous one.
    auto updates = [] {
        Calls result;
        for (const std::string& call : g_calls)
            if (call.ends_with(".Update")) result.push_back(call.substr(0, call.find('.')));
        g_calls.clear();
        return result;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entity* e = Entity::Create("walk");
        Made made;
        made["z"] = e->AddComponent<Recorder>("z");
        // Must be added second, since the cases rely on one component before it and three after
        // it.
        Actor* actor = e->AddComponent<Actor>();
        made["a"] = actor;
        for (const char* tag : {"b", "c", "d"}) made[tag] = e->AddComponent<Recorder>(tag);
        Frames(1);
        if (c.before) c.before(made);
        // A whole frame passes after the preparation, so a component switched off there has missed
        // an update before the action turns it on.
        Frames(1);
        // The result is dropped; the call is made to empty the log of the two preparing frames.
        updates();
        // Captures by reference, which holds because the action is used up in the next frame,
        // while the map and the case still exist.
        actor->act = [&] { c.during(made); };
        Frames(1);
        EXPECT_EQ(updates(), c.thisFrame);
        Frames(1);
        EXPECT_EQ(updates(), c.nextFrame);
        // Removed at once, so the components of this case don't update alongside those of the
        // next.
        engine.DestroyImmediate(e);
    }
}

TEST_F(LifecycleTest, SceneIsBuiltCompletelyBeforeItWakes) {
    SeesSibling* seer = nullptr;
    // The builder sets seer through the reference capture, so the pointer is null until LoadScene
    // has run it.
    engine.RegisterScene("main", [&] {
        Entity* a = Entity::Create("a");
        seer = a->AddComponent<SeesSibling>();
        // Inside a builder AddComponent does not wake the component, unlike on an active entity
        // outside one.
        EXPECT_EQ(seer->seenAtWake, -1);
        Entity::Create("b")->AddComponent<Recorder>();
        // A service accessor can find a placed instance before it woke.
        EXPECT_NE(Engine::Current()->FindObjectOfType<Recorder>(), nullptr);
        EXPECT_FALSE(Engine::Current()->FindObjectOfType<Recorder>()->isAwake());
    });
    ASSERT_TRUE(engine.LoadScene("main"));
    // The recorder was placed after the seer, so waking during the build would have given 0. The
    // count of 1 shows that waking waited for the whole scene.
    EXPECT_EQ(seer->seenAtWake, 1);
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, SingleLoadDestroysWhatIsNotKeptAdditiveKeepsAll) {
    engine.RegisterScene("one", [] { Entity::Create("one")->AddComponent<Recorder>("one"); });
    engine.RegisterScene("two", [] { Entity::Create("two")->AddComponent<Recorder>("two"); });
    Entity* kept = Entity::Create("kept");
    kept->AddComponent<Recorder>("kept");
    engine.DontDestroyOnLoad(kept);
    // Neither marked to be kept nor part of a scene, so the first single load must remove it.
    Ref<Entity> loose = Entity::Create("loose");
    // Asked for outside a frame, the load takes effect before the call returns: the next check
    // finds the handle empty without a frame having run.
    engine.LoadScene("one");
    EXPECT_FALSE(loose);
    // The second argument makes the load additive, which leaves "one" in place and also leaves it
    // as the active scene name.
    engine.LoadScene("two", true);
    EXPECT_NE(engine.Find("one"), nullptr);
    EXPECT_EQ(engine.activeSceneName(), "one");
    engine.LoadScene("two");
    EXPECT_EQ(engine.Find("one"), nullptr);
    EXPECT_NE(engine.Find("two"), nullptr);
    EXPECT_NE(engine.Find("kept"), nullptr);
    EXPECT_EQ(engine.activeSceneName(), "two");
    // An unregistered name is reported by the return value.
    EXPECT_FALSE(engine.LoadScene("missing"));
}

TEST_F(LifecycleTest, LoadAskedDuringAFrameHappensAtItsEnd) {
    class Loader : public Component {
    protected:
        void Update() override { Engine::Current()->LoadScene("next"); }
    };
    engine.RegisterScene("next", [] { Entity::Create("next"); });
    Ref<Entity> e = Entity::Create("loader");
    e->AddComponent<Loader>();
    // One frame is enough for both halves: the loader's own entity is gone and the new scene is in
    // place when Frames returns.
    Frames(1);
    EXPECT_FALSE(e);
    EXPECT_NE(engine.Find("next"), nullptr);
}

TEST_F(LifecycleTest, TemplatesMakeFreshTreesThatWakeWhenComplete) {
    // The builder receives the parent to hang the tree under and returns the tree's root, which
    // Instantiate hands back.
    engine.RegisterTemplate("card", [](Entity* parent) {
        Entity* root = Entity::Create("card", parent);
        Entity::Create("face", root)->AddComponent<Recorder>("face");
        root->AddComponent<SeesSibling>();
        return root;
    });
    Entity* table = Entity::Create("table");
    Entity* a = engine.Instantiate("card", table);
    Entity* b = engine.Instantiate("card", table);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), table);
    EXPECT_EQ(a->GetComponent<SeesSibling>()->seenAtWake, 1);
    // The search covers all active entities and not just the new tree, so the second copy counts
    // its own recorder and that of the first: 2.
    EXPECT_EQ(b->GetComponent<SeesSibling>()->seenAtWake, 2);
    // The recorder sits on "face", below the root, so a search of the root alone would miss it.
    EXPECT_NE(a->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(engine.Instantiate("none"), nullptr);
}

TEST_F(LifecycleTest, FindMatchesDerivedTypesOnActiveEntitiesOnly) {
    class Special : public Recorder {};
    Entity* hidden = Entity::Create("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Special>();
    // Excluded because its entity is inactive, not because it has yet to wake: during a scene
    // build the same search does find a component that is not awake.
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    Entity* shown = Entity::Create("shown");
    auto* s = shown->AddComponent<Special>();
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), s);
}

TEST_F(LifecycleTest, RenewedComponentIsANewOneToHandlesAndRoutinesButKeepsItsState) {
    Entity* e = Entity::Create("a");
    auto* r = e->AddComponent<Recorder>("r");
    // A value the constructor was not given, so finding it after the renewal shows that the
    // object's state was kept and not built again.
    r->m_tag = "kept";
    Ref<Recorder> before = r;
    int steps = 0;
    // The counter is passed as a parameter because the lambda is a temporary. A coroutine keeps
    // its parameters, but captures live in the lambda object, which is gone by the time the
    // routine is resumed.
    r->StartCoroutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_yield nullptr;
        }
    }(steps));
    Frames(1);
    const int stepped = steps;
    g_calls.clear();
    // The object stays at its address, as the later uses of r show, while handles taken earlier
    // become empty.
    engine.Renew(r);
    EXPECT_FALSE(before);
    // Taken after the renewal, so it follows the new identity until the entity is destroyed.
    Ref<Recorder> after = r;
    Frames(2);
    EXPECT_EQ(steps, stepped);  // its routine ended with the old identity
    EXPECT_TRUE(after);
    EXPECT_EQ(r->m_tag, "kept");
    EXPECT_EQ(e->GetComponent<Recorder>(), r);
    // No Awake, OnEnable or Start is repeated, and the updates go on under the changed tag.
    EXPECT_EQ(g_calls, (Calls{"kept.Update", "kept.LateUpdate", "kept.Update", "kept.LateUpdate"}));
    engine.Destroy(e);
    Frames(1);
    EXPECT_FALSE(after);
}

TEST_F(LifecycleTest, ComponentRenewedBeforeItsFirstFrameStillStarts) {
    auto* r = Entity::Create("a")->AddComponent<Recorder>("r");
    // No frame has run yet, so Start is still due and has to carry over to the new identity.
    engine.Renew(r);
    Frames(1);
    EXPECT_TRUE(r->isStarted());
    // Exactly one: the renewal neither loses the pending Start nor doubles it.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Start"), 1);
}

TEST_F(LifecycleTest, LookupsByTypeAnswerAlikeForEveryTypeAndEveryRepeat) {
    class Special : public Recorder {};
    class Other : public Component {};
    Entity* e = Entity::Create("a");
    auto* plain = e->AddComponent<Recorder>();
    Entity* f = Entity::Create("b");
    auto* special = f->AddComponent<Special>();
    auto* other = f->AddComponent<Other>();
    // Asking again must give the same answers, including the null ones, so a lookup that remembers
    // earlier results is exercised too.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(e->GetComponent<Recorder>(), plain);
        EXPECT_EQ(e->GetComponent<Special>(), nullptr);
        // A request for the base type finds the derived component; the reverse, asking the plain
        // recorder's entity for Special, gives null.
        EXPECT_EQ(f->GetComponent<Recorder>(), special);
        EXPECT_EQ(f->GetComponent<Special>(), special);
        EXPECT_EQ(f->GetComponent<Other>(), other);
        EXPECT_EQ(e->GetComponent<Other>(), nullptr);
        // Counts the plain recorder and the derived one, but not Other, which shares just the
        // Component base.
        EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 2u);
    }
}

TEST_F(LifecycleTest, AComponentWithOnlyALateUpdateStillGetsItEveryFrame) {
    // Overrides LateUpdate alone, to show that a component without its own Update is not left out
    // of the late pass.
    class LateOnly : public Component {
    public:
        int late = 0;

    protected:
        void LateUpdate() override { ++late; }
    };
    auto* late = Entity::Create("a")->AddComponent<LateOnly>();
    Entity::Create("b")->AddComponent<Recorder>("r");
    Frames(3);
    EXPECT_EQ(late->late, 3);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.Update"), 3);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.LateUpdate"), 3);
}

TEST_F(LifecycleTest, ApplicationNotificationsAndQuit) {
    Entity::Create("a")->AddComponent<Recorder>();
    g_calls.clear();
    engine.SetApplicationPause(true);
    engine.SetApplicationPause(false);
    // Quit tears everything down before it returns, with the quit notification first. No Start
    // appears in the log because no frame ever ran.
    engine.Quit();
    EXPECT_EQ(g_calls, (Calls{"r.Pause", "r.Resume", "r.Quit", "r.OnDisable", "r.OnDestroy"}));
}

// A screen that loads the next scene from a notification: the load compacts the component list while the
// notification walks it, and a component kept across loads must still hear it.
TEST_F(LifecycleTest, SceneLoadInsideANotificationLeavesNoListenerOut) {
    enum class Kind { Pause, Focus, Quit };
    class Loader : public Component {
    public:
        explicit Loader(Kind kind) : m_kind(kind) {}

    protected:
        void OnApplicationPause(bool) override { Load(Kind::Pause); }
        void OnApplicationFocus(bool) override { Load(Kind::Focus); }
        void OnApplicationQuit() override { Load(Kind::Quit); }

    private:
        void Load(Kind kind) {
            // Called outside a frame, the load happens right here, in the middle of the
            // notification. The check on the kind makes a screen react to the one notification
            // under test, so the closing Quit does not trigger a load from a pause or focus
            // screen.
            if (kind == m_kind) Engine::Current()->LoadScene("next");
        }
        Kind m_kind;
    };
    engine.RegisterScene("next", [] { Entity::Create("next")->AddComponent<Recorder>("next"); });
    // The first tuple spells out its types so that the braced entries after it can convert to the
    // same tuple type.
    for (auto [kind, notify, heard] :
         {std::tuple{Kind::Pause, std::function<void()>([&] { engine.SetApplicationPause(true); }),
                     "kept.Pause"},
          {Kind::Focus, [&] { engine.SetApplicationFocus(false); }, "kept.Blur"},
          {Kind::Quit, [&] { engine.Quit(); }, "kept.Quit"}}) {
        SCOPED_TRACE(heard);
        // Three screens are created ahead of the kept component, so the load drops several entries
        // in front of it while the list is being walked.
        for (int i = 0; i < 3; ++i) Entity::Create("screen")->AddComponent<Loader>(kind);
        Entity* kept = Entity::Create("kept");
        kept->AddComponent<Recorder>("kept");
        engine.DontDestroyOnLoad(kept);
        g_calls.clear();
        notify();
        // Exactly one, so the kept component is neither skipped nor told twice.
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), std::string(heard)), 1);
        EXPECT_EQ(engine.Find("screen"), nullptr);
        engine.Quit();  // a clean slate for the next kind
    }
}

TEST_F(LifecycleTest, AFailingUpdateIsLoggedAndTheFrameGoesOn) {
    // Created before the recorder, so its failure comes while the recorder's update is still to
    // come.
    Entity::Create("a")->AddComponent<Thrower>();
    Entity::Create("b")->AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(log.Contains("update failed"));
    EXPECT_EQ(g_calls.back(), "r.LateUpdate");
}

TEST_F(LifecycleTest, ClocksFollowTheManualClockAndTheTimeScale) {
    // A half-second frame counts in full for unscaled time, but game time advances by just a third
    // of a second.
    Frames(1, 0.5);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3.0f);  // one frame's game step is capped
    Time::setTimeScale(0);
    // At scale 0 three more frames leave game time where it was, while the unscaled step still
    // reads 0.1.
    Frames(3, 0.1);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::setTimeScale(2);
    Frames(1, 0.1);
    // The frame of 0.1 seconds at scale 2 adds 0.2 to the game time held since the first frame.
    EXPECT_NEAR(Time::time(), 1.0 / 3.0 + 0.2, 1e-6);
    // Time in the background is real time, not a frame's duration.
    engine.SetApplicationPause(true);
    clock().Advance(600);
    engine.SetApplicationPause(false);
    Frames(1, 0.1);
    // 0.5 + 3 x 0.1 + 0.1 + 600 + 0.1 = 601 seconds, so real time includes the pause. The unscaled
    // step of the last frame is 0.1 and not 600.1.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 601.0, 1e-3);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // 1 + 3 + 1 + 1 frames; the time in the background adds none.
    EXPECT_EQ(Time::frameCount(), 6);
    Time::setTimeScale(std::nanf(""));
    // A scale that is not a number is stored as 0, so game time stands still and does not become
    // NaN itself.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace

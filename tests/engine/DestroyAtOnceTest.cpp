// Immediate destruction from inside every lifecycle step: the engine's own walks (start, wake batch,
// enable, updates, routines, the destroy cascade) must never touch what was destroyed under them.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Component.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

enum class Step {
    Awake,
    OnEnable,
    Start,
    Update,
    LateUpdate,
    RoutineStep,
    OnDisableDeactivated,
    OnDisableDestroyed,
    OnDestroy
};
enum class Target { Self, OwnEntity, Sibling, Parent, Child };
enum class Build { Directly, FromTemplate };

std::map<std::string, std::vector<std::string>> g_calls;

int Count(const std::string& tag, const std::string& step) {
    int n = 0;
    for (auto& s : g_calls[tag]) n += s == step;
    return n;
}

// Records every lifecycle call under its tag; a call after OnDestroy is recorded as a fault.
class Probe : public Component {
public:
    explicit Probe(std::string tag) : m_tag(std::move(tag)) {}

protected:
    void Record(const std::string& step) {
        auto& calls = g_calls[m_tag];
        if (!calls.empty() && calls.back() == "OnDestroy") calls.push_back("after OnDestroy");
        calls.push_back(step);
    }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    std::string m_tag;
};

// The objects of one case: parent > self (the actor and a sibling component) > child.
struct Tree {
    Ref<Entity> parent, self, child;
    Ref<Component> sibling;
};

// Destroys its target at once, a single time, from the step it is given.
class Actor : public Probe {
public:
    Actor(Step step, Target target, const Tree& tree)
        : Probe("actor"), m_step(step), m_target(target), m_tree(tree) {}

protected:
    void Awake() override { Act(Step::Awake, "Awake"); }
    void OnEnable() override { Act(Step::OnEnable, "OnEnable"); }
    void Start() override {
        if (m_step != Step::RoutineStep) return Act(Step::Start, "Start");
        Record("Start");
        auto [entity, component] = Aim();
        StartCoroutine(DestroyNextFrame(entity, component));
    }
    void Update() override { Act(Step::Update, "Update"); }
    void LateUpdate() override { Act(Step::LateUpdate, "LateUpdate"); }
    void OnDisable() override {
        Record("OnDisable");
        if (m_step == Step::OnDisableDeactivated || m_step == Step::OnDisableDestroyed) Fire();
    }
    void OnDestroy() override { Act(Step::OnDestroy, "OnDestroy"); }

private:
    std::pair<Ref<Entity>, Ref<Component>> Aim() {
        switch (m_target) {
            case Target::Self:
                return {nullptr, this};
            case Target::OwnEntity:
                return {m_tree.self, nullptr};
            case Target::Sibling:
                return {nullptr, m_tree.sibling};
            case Target::Parent:
                return {m_tree.parent, nullptr};
            case Target::Child:
                return {m_tree.child, nullptr};
        }
        return {};
    }
    void Act(Step step, const char* name) {
        Record(name);
        if (step == m_step) Fire();
    }
    void Fire() {
        if (m_fired) return;
        m_fired = true;
        auto [entity, component] = Aim();
        DestroyTarget(entity, component);  // nothing of this component is touched after this
    }
    static void DestroyTarget(Ref<Entity> entity, Ref<Component> component) {
        if (entity) Engine::Current()->DestroyImmediate(entity.get());
        if (component) Engine::Current()->DestroyImmediate(component.get());
    }
    // Takes its targets by value: the routine outlives the component when it destroys its own owner.
    static Routine DestroyNextFrame(Ref<Entity> entity, Ref<Component> component) {
        co_yield nullptr;
        DestroyTarget(entity, component);
    }

    Step m_step;
    Target m_target;
    const Tree& m_tree;
    bool m_fired = false;
};

using Case = std::tuple<Step, Target, Build>;

class DestroyAtOnceTest : public testing_support::EngineTest, public testing::WithParamInterface<Case> {
protected:
    DestroyAtOnceTest() { g_calls.clear(); }

    // Built directly, the actor comes last, so that its targets exist when it wakes at once; from a
    // template it comes first, so that its targets wait after it in the same wake batch and start walk.
    Entity* MakeTree(Step step, Target target, Build build) {
        auto make = [&, step, target, build](Entity*) {
            tree.parent = Entity::Create("parent");
            tree.self = Entity::Create("self", tree.parent.get());
            tree.child = Entity::Create("child", tree.self.get());
            if (build == Build::FromTemplate) actor = tree.self->AddComponent<Actor>(step, target, tree);
            tree.sibling = tree.self->AddComponent<Probe>("sibling");
            tree.child->AddComponent<Probe>("child");
            tree.parent->AddComponent<Probe>("parent");
            if (build == Build::Directly) {
                addedActor = tree.self->AddComponent<Actor>(step, target, tree);
                actor = addedActor;
            }
            return tree.parent.get();
        };
        if (build == Build::Directly) return make(nullptr);
        engine.RegisterTemplate("tree", make);
        return engine.Instantiate("tree");
    }

    // What the target takes with it (the actor's own destruction starts the OnDisable/OnDestroy cases).
    std::set<std::string> ExpectedGone(Step step, Target target) {
        std::set<std::string> gone;
        switch (target) {
            case Target::Self:
                gone = {"actor"};
                break;
            case Target::OwnEntity:
                gone = {"self", "child", "actor", "sibling"};
                break;
            case Target::Sibling:
                gone = {"sibling"};
                break;
            case Target::Parent:
                gone = {"parent", "self", "child", "actor", "sibling"};
                break;
            case Target::Child:
                gone = {"child"};
                break;
        }
        if (step == Step::OnDisableDestroyed || step == Step::OnDestroy) gone.insert("actor");
        return gone;
    }

    Tree tree;
    Ref<Actor> actor;
    Actor* addedActor = nullptr;
};

TEST_P(DestroyAtOnceTest, DestroyAtOnceFromEachLifecycleStepOfSelfSiblingParentChild) {
    auto [step, target, build] = GetParam();
    Entity* root = MakeTree(step, target, build);
    // A tree that lost its root while it woke is answered as none, never as a freed entity.
    EXPECT_EQ(root, tree.parent.get());
    // So is a component that went while it woke.
    if (build == Build::Directly && step <= Step::OnEnable) {
        EXPECT_EQ(addedActor, actor.get());
    }
    Frames(step == Step::RoutineStep ? 2 : 1);
    const bool deactivated = step == Step::OnDisableDeactivated;
    if (deactivated && tree.self) tree.self->SetActive(false);
    if ((step == Step::OnDisableDestroyed || step == Step::OnDestroy) && actor)
        engine.DestroyImmediate(actor.get());
    std::map<std::string, int> updatesBefore;
    for (auto& [tag, calls] : g_calls) updatesBefore[tag] = Count(tag, "Update");
    Frames(2);

    const std::set<std::string> gone = ExpectedGone(step, target);
    EXPECT_EQ(!tree.parent, gone.count("parent") == 1);
    EXPECT_EQ(!tree.self, gone.count("self") == 1);
    EXPECT_EQ(!tree.child, gone.count("child") == 1);
    EXPECT_EQ(!actor, gone.count("actor") == 1);
    EXPECT_EQ(!tree.sibling, gone.count("sibling") == 1);
    EXPECT_EQ(engine.entityCount(), !!tree.parent + !!tree.self + !!tree.child);
    int findable = 0;
    for (auto [tag, onParent] :
         {std::pair{"actor", false}, {"sibling", false}, {"child", false}, {"parent", true}}) {
        SCOPED_TRACE(tag);
        const bool woke = Count(tag, "Awake") == 1;
        EXPECT_LE(Count(tag, "Awake"), 1);
        EXPECT_EQ(Count(tag, "OnDestroy"), woke && gone.count(tag) ? 1 : 0);
        EXPECT_EQ(Count(tag, "after OnDestroy"), 0);
        const bool active = !gone.count(tag) && (onParent || !deactivated);
        if (active) {
            EXPECT_EQ(Count(tag, "Update"), updatesBefore[tag] + 2);
        }
        findable += active;
    }
    EXPECT_EQ(static_cast<int>(engine.FindObjectsOfType<Probe>().size()), findable);
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    static const char* steps[] = {"Awake",
                                  "OnEnable",
                                  "Start",
                                  "Update",
                                  "LateUpdate",
                                  "RoutineStep",
                                  "OnDisableDeactivated",
                                  "OnDisableDestroyed",
                                  "OnDestroy"};
    static const char* targets[] = {"Self", "OwnEntity", "Sibling", "Parent", "Child"};
    auto [step, target, build] = info.param;
    return std::string(steps[static_cast<int>(step)]) + "_" + targets[static_cast<int>(target)] +
           (build == Build::Directly ? "_Directly" : "_FromTemplate");
}

INSTANTIATE_TEST_SUITE_P(EveryStepAndTarget, DestroyAtOnceTest,
                         testing::Combine(testing::Values(Step::Awake, Step::OnEnable, Step::Start,
                                                          Step::Update, Step::LateUpdate, Step::RoutineStep,
                                                          Step::OnDisableDeactivated,
                                                          Step::OnDisableDestroyed, Step::OnDestroy),
                                          testing::Values(Target::Self, Target::OwnEntity, Target::Sibling,
                                                          Target::Parent, Target::Child),
                                          testing::Values(Build::Directly, Build::FromTemplate)),
                         CaseName);

enum class Growth { AddComponent, CreateChild, ReparentUnder, InstantiateUnder };

// Grows its own entity from the step it is given: while the entity is being destroyed that is refused.
class Grower : public Probe {
public:
    Grower(bool inOnDestroy, Growth growth, Entity* outsider)
        : Probe("grower"), m_inOnDestroy(inOnDestroy), m_growth(growth), m_outsider(outsider) {}

protected:
    void OnDisable() override {
        Probe::OnDisable();
        if (!m_inOnDestroy) Grow();
    }
    void OnDestroy() override {
        Probe::OnDestroy();
        if (m_inOnDestroy) Grow();
    }

private:
    void Grow() {
        bool refused = false;
        switch (m_growth) {
            case Growth::AddComponent:
                refused = entity()->AddComponent<Probe>("late") == nullptr;
                break;
            case Growth::CreateChild:
                refused = Entity::Create("late", entity()) == nullptr;
                break;
            case Growth::ReparentUnder:
                m_outsider->transform()->SetParent(transform());
                refused = m_outsider->parent() == nullptr;
                break;
            case Growth::InstantiateUnder:
                refused = Engine::Current()->Instantiate("late", entity()) == nullptr;
                break;
        }
        if (refused) Record("refused");
    }
    bool m_inOnDestroy;
    Growth m_growth;
    Ref<Entity> m_outsider;
};

class GrowWhileDestroyedTest : public testing_support::EngineTest,
                               public testing::WithParamInterface<std::tuple<bool, Growth, bool>> {
protected:
    GrowWhileDestroyedTest() { g_calls.clear(); }
};

TEST_P(GrowWhileDestroyedTest, AnEntityBeingDestroyedTakesNoNewComponentOrChild) {
    auto [inOnDestroy, growth, atOnce] = GetParam();
    engine.RegisterTemplate("late", [](Entity* parent) {
        Entity* e = Entity::Create("late", parent);
        if (e) e->AddComponent<Probe>("late");
        return e;
    });
    Ref<Entity> outsider = Entity::Create("outsider");
    Ref<Entity> doomed = Entity::Create("doomed");
    Ref<Grower> grower = doomed->AddComponent<Grower>(inOnDestroy, growth, outsider.get());
    Frames(1);
    if (atOnce)
        engine.DestroyImmediate(doomed.get());
    else
        engine.Destroy(doomed.get());
    Frames(2);
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(log.Contains("which is being destroyed", LogLevel::Error));
    ASSERT_TRUE(outsider);
    EXPECT_EQ(outsider->parent(), nullptr);
    EXPECT_EQ(engine.rootEntities(), std::vector<Entity*>{outsider.get()});
    EXPECT_EQ(engine.entityCount(), 1);
    EXPECT_TRUE(engine.FindObjectsOfType<Probe>().empty());
    EXPECT_EQ(Count("grower", "OnDestroy"), 1);
    EXPECT_EQ(Count("grower", "refused"), 1);
    EXPECT_TRUE(g_calls["late"].empty());
}

std::string GrowthName(const testing::TestParamInfo<std::tuple<bool, Growth, bool>>& info) {
    static const char* growths[] = {"AddComponent", "CreateChild", "ReparentUnder", "InstantiateUnder"};
    auto [inOnDestroy, growth, atOnce] = info.param;
    return std::string(inOnDestroy ? "OnDestroy_" : "OnDisable_") + growths[static_cast<int>(growth)] +
           (atOnce ? "_AtOnce" : "_AtFrameEnd");
}

INSTANTIATE_TEST_SUITE_P(FromOnDisableAndOnDestroy, GrowWhileDestroyedTest,
                         testing::Combine(testing::Bool(),
                                          testing::Values(Growth::AddComponent, Growth::CreateChild,
                                                          Growth::ReparentUnder, Growth::InstantiateUnder),
                                          testing::Bool()),
                         GrowthName);

using FailureLogTest = testing_support::EngineTest;

// The failure log names the failing component only while it still exists.
TEST_F(FailureLogTest, AStepThatDestroysItsComponentAndThenFailsIsLoggedWithoutTouchingIt) {
    class Quitter : public Component {
    protected:
        void Update() override {
            Engine::Current()->DestroyImmediate(this);
            throw std::runtime_error("gone and failed");
        }
    };
    Ref<Component> quitter = Entity::Create("quitter")->AddComponent<Quitter>();
    Frames(1);
    EXPECT_FALSE(quitter);
    EXPECT_TRUE(log.Contains("Update of a destroyed component failed: gone and failed", LogLevel::Exception));
}

}  // namespace

/*
 * Checks how an actor loads, scales, blends and releases its model. SetUp registers entity
 * templates in code, writes small content files that name them, starts the content system and pops
 * a walking actor from the pool. A test then hands the actor its data, loads the model and reads
 * the result from the model and from the movement. Radii flow from the loaded object through the
 * scale step to both, so the two must stay in step. The asynchronous loads need frames to run
 * before they complete.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/controller/ActorController.h"
#include "actors/model/ActorModel.h"
#include "actors/navigation/ActorNavAgent.h"
#include "tests/actors/ActorFixture.h"
#include "tests/shell/content/ContentFixture.h"

using namespace Zendra;
using testing_support::TestActorData;

namespace {

// Actors from the pool, with a navigation movement; models of radius 0.5 and without a radius.
class ActorModelTest : public testing_support::ContentTest {
protected:
    // Templates and files have to exist before StartContent and the pop that reads them. A failed
    // ASSERT here also keeps the test body from running, so tests may use the three pointers
    // without checking them.
    void SetUp() override {
        engine.RegisterTemplate("Model", [](engine::Entity* parent) {
            engine::Entity* model = engine::Entity::Create("model", parent);
            model->AddComponent<ActorObject>()->m_fRadius = 0.5f;
            return model;
        });
        // m_fRadius is left alone here, which makes the model fall back to its default radius.
        engine.RegisterTemplate("Shapeless", [](engine::Entity* parent) {
            engine::Entity* model = engine::Entity::Create("shapeless", parent);
            model->AddComponent<ActorObject>();
            return model;
        });
        engine.RegisterTemplate("WalkingActor", [](engine::Entity* parent) {
            engine::Entity* actor = engine::Entity::Create("actor", parent);
            actor->AddComponent<ActorController>();
            actor->AddComponent<ActorModel>();
            actor->AddComponent<NavMeshAgent>();
            actor->AddComponent<ActorNavAgent>();
            return actor;
        });
        source.Write("game/model.template", R"({"template":"Model"})");
        source.Write("game/shapeless.template", R"({"template":"Shapeless"})");
        source.Write("game/walker.template", R"({"template":"WalkingActor"})");
        ASSERT_TRUE(StartContent());
        actor = dynamic_cast<ActorController*>(ObjectPoolManager::PopInstance("walker.template"));
        ASSERT_NE(actor, nullptr);
        model = actor->model();
        movement = dynamic_cast<ActorNavAgent*>(actor->movement());
        ASSERT_NE(model, nullptr);
        ASSERT_NE(movement, nullptr);
    }
    // The speed of 2.5 and throwable false differ from the values the movement has after a Clear,
    // 1.0 and true, so a test can tell handed-over data from defaults.
    std::shared_ptr<TestActorData> Data(const std::string& path, float scale) {
        auto data = std::make_shared<TestActorData>();
        data->m_modelPath = path;
        data->m_modelScale = scale;
        data->m_speed = 2.5f;
        data->m_throwable = false;
        return data;
    }

    // Plain pointers into the popped actor; the fixture does not own or delete them.
    ActorController* actor = nullptr;
    ActorModel* model = nullptr;
    ActorNavAgent* movement = nullptr;
};

TEST_F(ActorModelTest, TheControllerGathersItsComponentsHandsThemTheDataAndClearsThem) {
    // The model and the navigation movement. The NavMeshAgent on the same entity is not counted.
    EXPECT_EQ(actor->actorComponents().size(), 2u);
    actor->InitActor(Data("model.template", 2));
    EXPECT_EQ(movement->actorSpeed(), 2.5f);
    EXPECT_FALSE(movement->isThrowable());
    actor->LoadModel();
    ASSERT_NE(model->actorObject(), nullptr);
    EXPECT_EQ(model->actorObject()->ownerController(), actor);
    EXPECT_EQ(model->actorObject()->transform()->parent(), actor->transform());

    // Kept because Clear empties the model's pointer. The object itself can still be inspected
    // afterwards: it has lost its owner and is inactive, but not destroyed on the spot.
    ActorObject* loaded = model->actorObject();
    actor->Clear();
    EXPECT_EQ(actor->actorData(), nullptr);
    EXPECT_EQ(model->actorObject(), nullptr);
    EXPECT_FALSE(model->isModelLoaded());
    EXPECT_EQ(loaded->ownerController(), nullptr);
    EXPECT_FALSE(loaded->entity()->activeSelf());
    EXPECT_EQ(movement->actorSpeed(), 1.0f);
    EXPECT_TRUE(movement->isThrowable());
}

// One case of the scale step: the model scale comes with the actor data, the actor scale is passed
// to SetActorScale, and the last four values are the expected results.
struct Scaling {
    const char* name;
    const char* path;
    float modelScale;
    float actorScale;
    float localScale;
    float radius;
    float sqrRadius;
    float movementRadius;
};

class ActorScaleTest : public ActorModelTest, public testing::WithParamInterface<Scaling> {};

TEST_P(ActorScaleTest, TheScaleStepSetsTheLocalScaleAndBothRadii) {
    const Scaling& c = GetParam();
    actor->InitActor(Data(c.path, c.modelScale));
    actor->LoadModel();
    model->SetActorScale(c.actorScale);
    EXPECT_FLOAT_EQ(actor->transform()->localScale().x, c.localScale);
    EXPECT_FLOAT_EQ(model->actorRadius(), c.radius);
    EXPECT_FLOAT_EQ(model->actorSqrRadius(), c.sqrRadius);
    EXPECT_FLOAT_EQ(movement->radius(), c.movementRadius);
}

// The local scale is model scale times actor scale. OwnRadius: 0.5 * 2 = 1.0, and the movement
// gets 1.0 / 2 = 0.5, because its radius is scaled again by the transform. DefaultRadius: 0.3 / 2
// = 0.15. ZeroScale: 2 * 0 = 0 cannot be divided by, so the movement takes the 0.3 as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActorScaleTest,
    testing::Values(Scaling{"OwnRadius", "model.template", 2, 1, 2, 1.0f, 1.0f, 0.5f},
                    Scaling{"DefaultRadius", "shapeless.template", 2, 1, 2, 0.3f, 0.09f, 0.15f},
                    Scaling{"ZeroScale", "shapeless.template", 2, 0, 0, 0.3f, 0.09f, 0.3f}),
    [](const testing::TestParamInfo<Scaling>& info) { return info.param.name; });

TEST_F(ActorModelTest, AnExpandedRadiusLastsUntilTheNextScaleStep) {
    actor->InitActor(Data("shapeless.template", 2));
    actor->LoadModel();
    // Added to the world radius: 0.3 + 0.1 = 0.4, squared 0.16. The movement grows by the same
    // amount divided by the local scale of 2, so 0.15 + 0.05.
    model->ExpandRadius(0.1f);
    EXPECT_FLOAT_EQ(model->actorRadius(), 0.4f);
    EXPECT_FLOAT_EQ(model->actorSqrRadius(), 0.16f);
    EXPECT_FLOAT_EQ(movement->radius(), 0.15f + 0.05f);
    // The scale step works the radius out anew instead of adjusting the current one, so the
    // expansion is gone.
    model->SetActorScale(1);
    EXPECT_FLOAT_EQ(model->actorRadius(), 0.3f);
}

TEST_F(ActorModelTest, AScaleBlendEasesOutAndEndsExactlyOnItsScale) {
    // A blend this short takes effect inside the call: the scale is 2 before a frame has run.
    model->BlendScale(2, 0.04f, false);
    EXPECT_EQ(model->playScale(), 2.0f);
    model->setPlayScale(1);
    model->BlendScale(2, 1, false);
    std::vector<float> seen;
    // Seventy frames outlast the one-second blend. The values may not fall or pass 2, the last
    // must equal 2 exactly, and after 21 frames the blend must still be under way.
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        seen.push_back(model->playScale());
    }
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
    for (float s : seen) EXPECT_LE(s, 2.0f);
    EXPECT_EQ(seen.back(), 2.0f);
    EXPECT_LT(seen[20], 2.0f);
}

TEST_F(ActorModelTest, NodesFallBackToTheCentreAndBottomIsTheActorsRoot) {
    actor->InitActor(Data("model.template", 1));
    actor->LoadModel();
    ActorObject* obj = model->actorObject();
    // The model object has no nodes of its own set up, so CENTER and WEAPON_TOP both give its
    // transform, while BOTTOM gives the actor's, not the model's.
    EXPECT_EQ(model->GetNode(ActorObject::NODE::BOTTOM), actor->transform());
    EXPECT_EQ(model->GetNode(ActorObject::NODE::CENTER), obj->transform());
    EXPECT_EQ(model->GetNode(ActorObject::NODE::WEAPON_TOP), obj->transform());
}

TEST_F(ActorModelTest, AnAsyncLoadWithoutDataNeverAnswersAndASecondLoadCancelsTheFirst) {
    int answered = 0;
    // No InitActor came before, so there is no data to take a model path from, and the callback is
    // dropped rather than called with a failure.
    actor->LoadModelAsync(EventEx::On<ActorController*>([&](ActorController*) { ++answered; }));
    Frames(3);
    EXPECT_EQ(answered, 0);

    std::vector<int> completions;
    // Both loads use the same path, so the numbers are what tells the completions apart. The three
    // extra frames below give a cancelled first load time to show itself.
    model->LoadModelAsync("model.template",
                          EventEx::On<ActorModel*>([&](ActorModel*) { completions.push_back(1); }));
    model->LoadModelAsync("model.template",
                          EventEx::On<ActorModel*>([&](ActorModel*) { completions.push_back(2); }));
    ASSERT_TRUE(RunUntil([&] { return model->isModelLoaded(); }));
    Frames(3);
    EXPECT_EQ(completions, std::vector<int>{2});

    // A load that finds nothing still ends as loaded, with no object and a warning in the log, so
    // waiting on isModelLoaded cannot hang. The empty callback is accepted.
    model->LoadModelAsync("missing.template", {});
    ASSERT_TRUE(RunUntil([&] { return model->isModelLoaded(); }));
    EXPECT_EQ(model->actorObject(), nullptr);
    EXPECT_TRUE(
        log.Contains("ActorModel.OnLoadComplete(null) - not exist model.", engine::LogLevel::Warning));
}

}  // namespace

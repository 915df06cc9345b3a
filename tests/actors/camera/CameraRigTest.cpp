/*
 * Checks where the two camera rigs stand after whole frames, against a subject whose place, focus
 * point and target the test sets itself. Each test builds subject and rig in the fixture's engine,
 * sets the rig's public fields, runs frames and compares positions. Pausing is static state of
 * EngineManager, so the fixture resets it on the way out; otherwise a test that stopped while
 * paused would leave later ones standing still.
 */
#include <gtest/gtest.h>

#include "actors/camera/CameraFPS.h"
#include "actors/camera/CameraFollow.h"
#include "core/behaviours/CachedBehaviour.h"
#include "engine/Camera.h"
#include "shell/runtime/EngineManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MathPrint.h"

using namespace Zendra;
using engine::Vector3;

namespace {

class Subject : public CachedBehaviour, public ISubjectTPS, public ISubjectFPS {
public:
    // The qualified call reaches the base's version; an unqualified one would call this override
    // again without end.
    engine::Transform* transform() override { return CachedBehaviour::transform(); }
    ISubjectTPS* targetSubject() override { return target; }
    Vector3 posCameraFocus() override { return transform()->position() + Vector3(0, 1.7f, 0); }
    ISubjectTPS* target = nullptr;
};

class CameraRigTest : public testing_support::EngineTest {
protected:
    ~CameraRigTest() override { EngineManager::ResetState(); }
    Subject* MakeSubject(const Vector3& at) {
        engine::Entity* entity = engine::Entity::Create("subject");
        entity->transform()->setPosition(at);
        return entity->AddComponent<Subject>();
    }
    // The rig starts at 7, 7, 7, which no expected followed position shares, so a rig that never
    // moved is told apart. Its camera sits on a child made before the rig component is added, so
    // it is there to be found from the start.
    template <class Rig>
    Rig* MakeRig() {
        engine::Entity* rig = engine::Entity::Create("rig");
        rig->transform()->setPosition({7, 7, 7});
        engine::Entity::Create("camera", rig)->AddComponent<engine::Camera>();
        return rig->AddComponent<Rig>();
    }
};

struct Follow {
    const char* name;
    bool withTarget;
    float leanLimit;
    Vector3 expected;
};

class CameraFollowTest : public CameraRigTest, public testing::WithParamInterface<Follow> {};

TEST_P(CameraFollowTest, TheRigFollowsTheSubjectLeaningTowardsItsTargetWithinTheLimit) {
    const Follow& c = GetParam();
    Subject* subject = MakeSubject({0, 0, 0});
    Subject* target = MakeSubject({10, 0, 0});
    if (c.withTarget) subject->target = target;
    auto* rig = MakeRig<CameraFollow>();
    rig->m_cameraSubject = subject;
    rig->m_offsetPosition = {0, 5, -5};
    rig->m_fTargetSubjectOffset = c.leanLimit;
    Frames(1);
    EXPECT_TRUE(testing_support::Near(rig->transform()->position(), c.expected));
}

// The target stands 10 away on x, so the full lean is half of that, 5. A limit of 3 cuts it to 3,
// a limit of 8 leaves it at 5, and a limit of 0 or no target leaves only the offset. The name
// becomes the test's suffix, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CameraFollowTest,
                         testing::Values(Follow{"LimitedLean", true, 3, {3, 5, -5}},
                                         Follow{"Midpoint", true, 8, {5, 5, -5}},
                                         Follow{"NoLean", true, 0, {0, 5, -5}},
                                         Follow{"NoTarget", false, 8, {0, 5, -5}}),
                         [](const testing::TestParamInfo<Follow>& info) { return info.param.name; });

TEST_F(CameraRigTest, ARigFindsItsCameraAndStandsStillWhileTheGameIsPaused) {
    Subject* subject = MakeSubject({1, 0, 1});
    auto* rig = MakeRig<CameraFollow>();
    ASSERT_NE(rig->Camera(), nullptr);
    EXPECT_EQ(rig->GetCameraComponent<engine::Camera>(), rig->Camera());
    EXPECT_EQ(rig->cameraTransform(), rig->Camera()->transform());
    rig->m_cameraSubject = subject;
    Frames(1);
    EXPECT_TRUE(testing_support::Near(rig->transform()->position(), Vector3{1, 0, 1}));

    EngineManager::PauseGame(true);
    ASSERT_TRUE(EngineManager::isGamePaused());
    // The subject moves during the pause: two frames must leave the rig behind, and a single frame
    // after resuming must take it the whole way.
    subject->transform()->setPosition({4, 0, 4});
    Frames(2);
    EXPECT_TRUE(testing_support::Near(rig->transform()->position(), Vector3{1, 0, 1}));
    EngineManager::ResumeGame();
    Frames(1);
    EXPECT_TRUE(testing_support::Near(rig->transform()->position(), Vector3{4, 0, 4}));
}

TEST_F(CameraRigTest, TheFirstPersonRigSitsOnTheFocusPointAndWithoutASubjectNeverMoves) {
    auto* rig = MakeRig<CameraFPS>();
    Frames(2);
    EXPECT_TRUE(testing_support::Near(rig->transform()->position(), Vector3{7, 7, 7}));
    Subject* subject = MakeSubject({2, 0, 3});
    rig->SetSubject(subject);
    // Height is the subject's 0, plus 1.7 for its focus point, plus this 0.1: 1.8.
    rig->m_offsetPosition = {0, 0.1f, 0};
    Frames(1);
    EXPECT_TRUE(testing_support::Near(rig->transform()->position(), Vector3{2, 1.8f, 3}));
    rig->SetSubject(nullptr);
    subject->transform()->setPosition({9, 0, 9});
    Frames(1);
    EXPECT_TRUE(testing_support::Near(rig->transform()->position(), Vector3{2, 1.8f, 3}));
}

}  // namespace

/*
 * Checks that one animator parameter pops a panel in and out by scale and opacity together.
 */
#include <gtest/gtest.h>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PopClips.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

class PopClipsTest : public testing_support::EngineTest {};

TEST_F(PopClipsTest, TheParameterPopsTheEntityInAndOutByScaleAndAlpha) {
    engine::Entity* panel = engine::RectTransform::CreateEntity("Panel");
    // A resting scale other than 1 shows that the clips multiply the entity's own scale instead of
    // replacing it.
    panel->transform()->setLocalScale({2, 2, 1});
    auto* animator = panel->AddComponent<engine::Animator>();
    const int show = engine::Animator::StringToHash("Show");
    engine::PopClips::Bind(*animator, show, 0.2f);
    // The test never adds this component, so it must be there after Bind; the assert stops before
    // a null pointer is used.
    auto* group = panel->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);

    animator->SetBool(show, true);
    // It starts small and clear, and is on its way after half the clip.
    EXPECT_NEAR(panel->transform()->localScale().x, 2 * engine::PopClips::SMALL_SCALE, 1e-5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // Three frames of 0.05 cover 0.15 of the 0.2 clip, and the next three run past its end.
    Frames(3, 0.05);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    Frames(3, 0.05);
    EXPECT_EQ(panel->transform()->localScale(), Vector3(2, 2, 1));
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    animator->SetBool(show, false);
    Frames(6, 0.05);
    EXPECT_NEAR(panel->transform()->localScale().y, 2 * engine::PopClips::SMALL_SCALE, 1e-5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

}  // namespace

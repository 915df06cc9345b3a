/*
 * Plays clips on an Animator, steps game time with Frames and checks when clips end, what they
 * move and which state holds. The fixture owns one animator and appends each reported clip end to
 * `ended`, which most tests compare as a whole, so a missing, doubled or misplaced end shows. A
 * clip starts through Play, a bound bool parameter or a state. Its name must already be known
 * before motions are added to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

using engine::Animator;

namespace {

class AnimatorTest : public testing_support::EngineTest {
protected:
    AnimatorTest() {
        animator = engine::Entity::Create("Animated")->AddComponent<Animator>();
        // Ends are kept in the order they are raised, so one comparison checks names, order and
        // count together.
        animator->onClipEnd().AddListener([this](const std::string& clip) { ended.push_back(clip); });
        Frames(1);
    }
    Animator* animator;
    std::vector<std::string> ended;
};

TEST_F(AnimatorTest, ClipEndsAfterItsLengthDividedByTheSpeed) {
    animator->AddClip("Open", 0.5f);
    animator->setSpeed(2);
    ASSERT_TRUE(animator->Play("Open"));
    // 0.25 s of game time; the frame the clip started in does not count.
    Frames(1, 0.125);
    // At speed 2 the 0.5 s clip takes 0.25 s. So far 0.125 + 0.0625 = 0.1875 s have passed; the
    // next 0.0625 s reaches 0.25 exactly, as these steps are exact in binary.
    Frames(1, 0.0625);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(animator->isPlaying());
    Frames(1, 0.0625);
    EXPECT_EQ(ended, std::vector<std::string>{"Open"});
    EXPECT_FALSE(animator->isPlaying());
    // Further frames must not raise the end a second time.
    Frames(3);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AnimatorTest, ZeroLengthEndsOnTheNextFrameAndHeldClipsWait) {
    // Even a clip of no length ends in a frame, not inside Play, so a caller can still act between
    // the two.
    animator->AddClip("Snap", 0);
    animator->Play("Snap");
    EXPECT_TRUE(ended.empty());
    Frames(1);
    EXPECT_EQ(ended, std::vector<std::string>{"Snap"});

    animator->AddClip("Long", 0.1f);
    animator->setEnabled(false);
    animator->Play("Long");
    // Half a second passes, five times the clip's 0.1 s, so only the hold can explain a missing
    // end.
    Frames(10, 0.05);
    EXPECT_EQ(ended.size(), 1u);  // a disabled animator holds its clip
    animator->setEnabled(true);
    animator->setSpeed(0);
    Frames(10, 0.05);
    EXPECT_EQ(ended.size(), 1u);  // so does speed 0
    animator->setSpeed(1);
    // Two frames of 0.05 s cover the 0.1 s; the third is a margin.
    Frames(3, 0.05);
    EXPECT_EQ(ended.back(), "Long");
    EXPECT_FALSE(animator->Play("Unknown"));
}

// A clip's length given again while it plays, and a clip replaced by a shorter one, time the end.
TEST_F(AnimatorTest, TheEndFollowsTheLengthOfTheClipPlayingNow) {
    animator->AddClip("Open", 1.0f);
    animator->AddClip("Blink", 0.15f);
    animator->Play("Open");
    Frames(3, 0.1);
    // Adding a known name changes its length and keeps the time played: 0.3 s are already past
    // 0.25 s, so the next frame ends the clip. Starting over would have left it at 0.1 s.
    animator->AddClip("Open", 0.25f);
    Frames(1, 0.1);
    EXPECT_EQ(ended, std::vector<std::string>{"Open"});

    animator->Play("Open");
    Frames(1, 0.1);
    // Blink counts from zero: 0.1 s after one frame, 0.2 s after two, past its 0.15 s. Had it
    // taken over the 0.1 s of Open, it would have ended one frame early. The replaced Open raises
    // no end.
    animator->Play("Blink");
    Frames(1, 0.1);
    EXPECT_EQ(ended.size(), 1u);
    Frames(1, 0.1);
    EXPECT_EQ(ended, (std::vector<std::string>{"Open", "Blink"}));
}

TEST_F(AnimatorTest, BoolParametersStartTheirClipsOnAChange) {
    const int isOpen = Animator::StringToHash("isOpen");
    // The second string is built at run time, so the hash must come from the characters and not
    // from the address of a literal.
    EXPECT_EQ(isOpen, Animator::StringToHash(std::string("is") + "Open"));
    EXPECT_NE(isOpen, Animator::StringToHash("Show"));
    animator->AddClip("Open", 0);
    animator->AddClip("Hide", 0);
    animator->BindBool(isOpen, true, "Open");
    animator->BindBool(isOpen, false, "Hide");

    animator->SetBool(isOpen, false);  // no change from the default
    EXPECT_FALSE(animator->isPlaying());
    // Setting by name reaches the same parameter as setting by hash.
    animator->SetBool("isOpen", true);
    EXPECT_TRUE(animator->GetBool(isOpen));
    EXPECT_EQ(animator->playingClip(), "Open");
    Frames(1);
    // The value is already true, so the bound clip does not start again.
    animator->SetBool(isOpen, true);
    EXPECT_FALSE(animator->isPlaying());
    animator->SetBool(isOpen, false);
    Frames(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"Open", "Hide"}));

    animator->SetTrigger("Shake");
    EXPECT_TRUE(animator->IsTriggerSet("Shake"));
    animator->ResetTrigger("Shake");
    EXPECT_FALSE(animator->IsTriggerSet("Shake"));
}

}  // namespace

namespace {

TEST_F(AnimatorTest, StatesFollowTransitionsAndReactivationStartsOver) {
    const int isOpen = Animator::StringToHash("isOpen");
    animator->AddClip("Flip", 0.1f);
    // The first state added is the current one without a call to setDefaultState. It has no clip,
    // so being in it plays nothing.
    animator->AddState("Closed");
    animator->AddState("Open", "Flip");
    animator->AddTransition(isOpen, true, "Open");
    animator->AddTransition(isOpen, false, "Closed");
    EXPECT_EQ(animator->currentState(), "Closed");
    // The transition is taken inside the call: state and clip are checked before a frame passes.
    animator->SetBool(isOpen, true);
    EXPECT_EQ(animator->currentState(), "Open");
    EXPECT_EQ(animator->playingClip(), "Flip");

    animator->setEnabled(false);  // disabling the component alone keeps the state
    animator->setEnabled(true);
    EXPECT_EQ(animator->currentState(), "Open");
    // Unlike the component's switch, deactivating the entity drops the running clip and returns to
    // the default state. Afterwards the state is Closed while isOpen is still true, so neither can
    // be read from the other.
    animator->entity()->SetActive(false);
    animator->entity()->SetActive(true);
    EXPECT_EQ(animator->currentState(), "Closed");
    EXPECT_FALSE(animator->isPlaying());
    Frames(10);
    EXPECT_TRUE(ended.empty());              // the cut clip raises no end
    EXPECT_TRUE(animator->GetBool(isOpen));  // parameters stay
    EXPECT_FALSE(animator->setDefaultState("Unknown"));
    EXPECT_FALSE(animator->GoTo("Unknown"));
}

}  // namespace

namespace {

TEST_F(AnimatorTest, AClipsMotionsMoveTheEntityAndItsNamedChildren) {
    using engine::Ease;
    using engine::Tween;
    engine::Entity* self = animator->entity();
    engine::Entity* panel = engine::RectTransform::CreateEntity("Panel", self);
    engine::Entity* title = engine::RectTransform::CreateEntity("Title", panel);
    auto* image = title->AddComponent<engine::Image>();
    animator->AddClip("Show", 0.4f);
    // The values are path, property, target, start, delay, duration and ease. An empty path means
    // the animator's own entity.
    EXPECT_TRUE(animator->AddMotion(
        "Show",
        {"", Tween::Property::Scale, {1, 1, 1, 0}, Tween::Value{0, 0, 0, 0}, 0, 0.4f, Ease::OutBack}));
    // The path names children from the animator's entity down. This motion waits 0.2 s of clip
    // time and then runs for 0.2 s.
    EXPECT_TRUE(animator->AddMotion("Show", {"Panel/Title",
                                             Tween::Property::Alpha,
                                             {1, 0, 0, 0},
                                             Tween::Value{0, 0, 0, 0},
                                             0.2f,
                                             0.2f,
                                             Ease::Linear}));
    // The path is not checked when the motion is added, only the clip name is: the unknown clip
    // below is refused.
    EXPECT_TRUE(animator->AddMotion("Show", {"Panel/Nobody", Tween::Property::Alpha, {1, 0, 0, 0}}))
        << "a path that leads nowhere moves nothing";
    EXPECT_FALSE(animator->AddMotion("Hide", {}));
    const int isOpen = Animator::StringToHash("isOpen");
    animator->BindBool(isOpen, true, "Show");
    animator->setSpeed(2);  // the clip plays in 0.2 s

    animator->SetBool(isOpen, true);
    EXPECT_EQ(self->transform()->localScale().x, 0) << "the start shows at once";
    // 0.06 s at speed 2 is 0.12 s of clip time, and 0.12 / 0.4 = 0.3. The title waits until 0.2,
    // so it keeps its own alpha and not the start value 0.
    Frames(1, 0.06);  // 0.3 of the scale's time
    EXPECT_NEAR(self->transform()->localScale().x, engine::Evaluate(Ease::OutBack, 0.3f), 1e-4);
    EXPECT_EQ(image->color().a, 1) << "the title's motion has not started";
    // Now 0.15 s have passed, 0.3 s of clip time: the title is at (0.3 - 0.2) / 0.2 = 0.5.
    Frames(1, 0.09);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-4) << "from its start value, half way";
    EXPECT_GT(self->transform()->localScale().x, 1) << "past the target on the back curve";
    // At 0.25 s the 0.2 s are over, and the values must be the exact targets despite the
    // overshoot.
    Frames(1, 0.1);
    EXPECT_EQ(self->transform()->localScale().x, 1);
    EXPECT_EQ(image->color().a, 1);
    EXPECT_EQ(ended, std::vector<std::string>{"Show"});
}

TEST_F(AnimatorTest, AMotionOfNoTimeLandsWhenItsClipStartsUnlessItsTargetIsInactive) {
    using engine::Tween;
    engine::Entity* self = animator->entity();
    engine::Entity* back = engine::RectTransform::CreateEntity("Back", self);
    animator->AddClip("Flip", 0.5f);
    // No delay or duration is given, so the target is set during Play and the start value 5 is
    // never left standing.
    animator->AddMotion("Flip", {"", Tween::Property::Scale, {0, 1, 1, 0}, Tween::Value{5, 5, 5, 0}});
    animator->AddMotion("Flip", {"Back", Tween::Property::Scale, {2, 2, 2, 0}});
    Tween::ScaleTo(self, {9, 9, 9}, 1);  // replaced by the clip's motion
    Frames(1, 0.1);
    back->SetActive(false);

    ASSERT_TRUE(animator->Play("Flip"));
    EXPECT_EQ(self->transform()->localScale(), engine::Vector3(0, 1, 1)) << "landed in the call";
    EXPECT_EQ(back->transform()->localScale().x, 1) << "an inactive target waits for its tween";
    // If the older ScaleTo were still running, these frames would pull the scale towards 9.
    Frames(2, 0.1);
    EXPECT_EQ(self->transform()->localScale(), engine::Vector3(0, 1, 1)) << "the running tween ended";
    EXPECT_EQ(self->GetComponent<Tween>(), nullptr) << "and no other took its place";
    back->SetActive(true);
    Frames(2, 0.1);
    EXPECT_EQ(back->transform()->localScale().x, 2) << "and takes it once active";
}

}  // namespace

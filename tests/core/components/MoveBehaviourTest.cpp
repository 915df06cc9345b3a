/*
 * Checks that moving, scaling and rotating one entity run independently of each other, while a new
 * run of the same kind replaces the old one. Each finish callback writes a note with the entity's
 * position at that moment, so the notes show both the order of callbacks and how far the entity
 * had come. Frames of a quarter second are stepped by hand, which makes the halfway values exact
 * enough to predict.
 */
#include "core/components/MoveBehaviour.h"

#include <string>
#include <vector>

#include "core/routines/SequenceHost.h"
#include "engine/Entity.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MathPrint.h"

using namespace Zendra;
using engine::Quaternion;
using engine::Vector3;

namespace {

class MoveBehaviourTest : public testing_support::EngineTest {
protected:
    MoveBehaviourTest() {
        entity = engine::Entity::Create("card");
        mover = entity->AddComponent<MoveBehaviour>();
    }
    // The position is read when the callback runs, not when it is made, so the note tells whether
    // the callback came before or after a later move.
    EventEx::On<> Note(const std::string& what) {
        return EventEx::On<>([this, what] { notes.push_back(what + "@" + Text(entity->transform()->position())); });
    }
    static std::string Text(const Vector3& v) { return ::testing::PrintToString(v); }
    engine::Entity* entity;
    MoveBehaviour* mover;
    std::vector<std::string> notes;
};

TEST_F(MoveBehaviourTest, NewMoveFinishesTheRunningOneFirstThenStartsFromHere) {
    EXPECT_FALSE(mover->isMoving());
    mover->MoveFor(Vector3(4, 0, 0), 1.0f, Note("first"));
    EXPECT_TRUE(mover->isMoving());
    Frames(2, 0.25);
    // Half of the first second has passed, so the first move ends at x = 2 instead of 4, and its
    // callback runs inside this call. The second starts from (2, 0, 0) and is at (2, 2, 0)
    // halfway.
    mover->MoveFor(Vector3(2, 4, 0), 1.0f, Note("second"));
    EXPECT_EQ(notes, std::vector<std::string>{"first@(2, 0, 0)"});
    Frames(2, 0.25);
    EXPECT_TRUE(Vector3::Approximately(entity->transform()->position(), {2, 2, 0}));
    Frames(2, 0.25);
    EXPECT_EQ(notes, (std::vector<std::string>{"first@(2, 0, 0)", "second@(2, 4, 0)"}));
    EXPECT_FALSE(mover->isMoving());
}

TEST_F(MoveBehaviourTest, KindsRunSideBySideAndStopWithoutTheirCallbacks) {
    engine::Transform* dest = engine::Entity::Create("slot")->transform();
    dest->setPosition({0, 0, 8});
    mover->MoveFor(dest, Vector3(1, 0, 0), 1.0f, Note("move"));
    mover->ScaleFor(3.0f, 1.0f, Note("scale"));
    mover->RotateFor(Vector3(0, 0, 90), 1.0f, Note("rotate"));
    // One host for each of the three kinds, which is what lets one be stopped without the others.
    EXPECT_EQ(entity->GetComponents<SequenceHost>().size(), 3u);
    Frames(2, 0.25);
    mover->StopScale();
    mover->StopRotate();
    Frames(2, 0.25);
    // The target is the slot's position plus the offset: (0, 0, 8) + (1, 0, 0).
    EXPECT_EQ(entity->transform()->position(), Vector3(1, 0, 8));
    EXPECT_TRUE(Vector3::Approximately(entity->transform()->localScale(), {2, 2, 2}));  // stopped halfway
    EXPECT_EQ(notes, std::vector<std::string>{"move@(1, 0, 8)"});

    mover->MoveFor(dest, 1.0f, Note("again"));
    mover->StopMove();
    EXPECT_FALSE(mover->isMoving());
    EXPECT_EQ(notes.size(), 1u);
}

TEST_F(MoveBehaviourTest, QuaternionRotateRestartsTheRotationHost) {
    const Quaternion dest = Quaternion::Euler(90, 0, 0);
    mover->RotateFor(Vector3(0, 0, 90), 1.0f, Note("euler"));
    Frames(1, 0.25);
    mover->RotateFor(dest, 0.5f, Note("quaternion"));
    // Both rotation overloads share one host, so the second call has already finished the first
    // and run its callback.
    EXPECT_EQ(notes.size(), 1u);
    Frames(2, 0.25);
    EXPECT_EQ(entity->transform()->localRotation(), dest);
    EXPECT_EQ(notes.size(), 2u);
}

}  // namespace

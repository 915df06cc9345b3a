/*
 * Checks calls booked to run on a component after some game time. Invoke returns an id that Cancel
 * takes, while CancelAll and IsInvoking go by the component. The tests step time with Frames and
 * read how often the target was called.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Entity.h"
#include "engine/ui/DelayedCall.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Closer : public Component {
public:
    void Close() { ++closed; }
    void Fail() { throw std::runtime_error("cannot close"); }
    int closed = 0;
};

class DelayedCallTest : public testing_support::EngineTest {
protected:
    DelayedCallTest() { closer = Entity::Create("Popup")->AddComponent<Closer>(); }
    Closer* closer;
};

TEST_F(DelayedCallTest, RunsAfterTheGameTimeAndOnlyOnce) {
    DelayedCall::Invoke(closer, &Closer::Close, 0.5f);
    EXPECT_TRUE(DelayedCall::IsInvoking(closer));
    // 0.4 s is short of the 0.5 s delay; the two frames below bring it to 0.6 s.
    Frames(4, 0.1);
    EXPECT_EQ(closer->closed, 0);
    closer->setEnabled(false);  // a disabled component still gets its call
    Frames(2, 0.1);
    EXPECT_EQ(closer->closed, 1);
    EXPECT_FALSE(DelayedCall::IsInvoking(closer));
    Frames(5, 0.1);
    EXPECT_EQ(closer->closed, 1);

    DelayedCall::Invoke(closer, &Closer::Close, 0);  // no delay: the next frame, not this one
    EXPECT_EQ(closer->closed, 1);
    Frames(1);
    EXPECT_EQ(closer->closed, 2);
}

TEST_F(DelayedCallTest, CancelAndDestructionDropTheCall) {
    const int first = DelayedCall::Invoke(closer, &Closer::Close, 0.2f);
    DelayedCall::Invoke(closer, &Closer::Close, 0.3f);
    EXPECT_TRUE(DelayedCall::Cancel(first));
    EXPECT_FALSE(DelayedCall::Cancel(first));
    // 0.4 s covers both delays, so the count of 1 shows that cancelling the first call left the
    // second in place.
    Frames(4, 0.1);
    EXPECT_EQ(closer->closed, 1);

    DelayedCall::Invoke(closer, &Closer::Close, 0.2f);
    DelayedCall::CancelAll(closer);
    Frames(4, 0.1);
    EXPECT_EQ(closer->closed, 1);

    auto* other = closer->entity()->AddComponent<Closer>();
    DelayedCall::Invoke(other, &Closer::Close, 0.1f);
    // The exception ends up in the log and does not break out of the frame loop.
    DelayedCall::Invoke(closer, &Closer::Fail, 0.1f);
    engine.Destroy(other);
    Frames(3, 0.1);
    EXPECT_TRUE(log.Contains("cannot close", LogLevel::Exception));
    // A null target gives id 0. The type is spelled out because nullptr has none to deduce.
    EXPECT_EQ(DelayedCall::Invoke<Closer>(nullptr, &Closer::Close, 1), 0);
}

}  // namespace

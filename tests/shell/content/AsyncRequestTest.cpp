/*
 * Checks a request that a routine can wait on, using a test kind that finishes by countdown.
 * Creating one puts it on a static list shared by the tests, unless it is finished already; a pass
 * over the list advances the requests it reaches and drops those that are done. A routine that
 * yields a request goes on once the request reports done, and then reads its error. The fixture
 * empties the list before and after each test.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Routine.h"
#include "shell/content/AsyncRequest.h"
#include "shell/content/PendingRequests.h"
#include "tests/support/EngineFixture.h"

using namespace Zendra;

namespace {

// A request kind that finishes after a number of advances, with its own pending list.
class CountdownRequest : public AsyncRequest {
public:
    CountdownRequest(std::string name, int advances) : m_name(std::move(name)), m_left(advances) {}

    static std::shared_ptr<CountdownRequest> Create(std::string name, int advances) {
        auto request = std::make_shared<CountdownRequest>(std::move(name), advances);
        // With zero or fewer advances the request is finished before the caller sees it and never
        // enters the list.
        if (advances <= 0)
            request->Finish("");
        else
            s_pending.Add(request);
        return request;
    }
    static void UpdateRequests() {
        s_pending.UpdateRequests([](CountdownRequest& r) { r.Advance(); });
    }
    static void ClearRequests() { s_pending.ClearRequests(); }

    void Advance() {
        ++m_advanced;
        // The callback runs before the countdown, so it sees the request still pending and may
        // change the list in the middle of a pass. A count of 2 becomes 1 and stays pending; the
        // next advance makes it 0 and finishes it.
        if (m_onAdvance) m_onAdvance();
        if (--m_left <= 0) Finish("");
    }
    void Finish(std::string error) {
        setError(std::move(error));
        m_isDone = true;
        setProgress(1.0f);
    }

    std::string m_name;
    int m_left;
    int m_advanced = 0;
    std::function<void()> m_onAdvance;

    static inline PendingRequests<CountdownRequest> s_pending;
};

std::vector<std::string> PendingNames() {
    std::vector<std::string> names;
    for (auto& r : CountdownRequest::s_pending.requests()) names.push_back(r->m_name);
    return names;
}

class Host : public engine::Component {};

class AsyncRequestTest : public testing_support::EngineTest {
protected:
    AsyncRequestTest() {
        CountdownRequest::ClearRequests();
        host = engine::Entity::Create("host")->AddComponent<Host>();
    }
    ~AsyncRequestTest() override { CountdownRequest::ClearRequests(); }
    Host* host;
};

// The request is taken by value, so the routine keeps it alive while suspended; seen is a
// reference and must outlive the routine.
engine::Routine WaitFor(std::shared_ptr<AsyncRequest> request, std::vector<std::string>& seen) {
    seen.push_back("before");
    co_yield request;
    seen.push_back("after:" + request->error());
}

TEST_F(AsyncRequestTest, NewRequestIsPendingWithoutErrorAndKeepsAskingToWait) {
    AsyncRequest request;
    EXPECT_FALSE(request.isDone());
    EXPECT_EQ(request.error(), "");
    EXPECT_EQ(request.progress(), 0.0f);
    EXPECT_TRUE(request.MoveNext());
    EXPECT_EQ(request.Current(), nullptr);
    request.Reset();
    EXPECT_TRUE(request.MoveNext());

    auto done = CountdownRequest::Create("done", 0);
    EXPECT_TRUE(done->isDone());
    EXPECT_FALSE(done->MoveNext());
}

TEST_F(AsyncRequestTest, RoutineGoesOnAtOnceAfterAFinishedRequest) {
    std::vector<std::string> seen;
    host->StartCoroutine(WaitFor(CountdownRequest::Create("done", 0), seen));
    EXPECT_EQ(seen, (std::vector<std::string>{"before", "after:"}));
}

TEST_F(AsyncRequestTest, RoutineWaitsUntilThePendingRequestIsDoneAndSeesItsError) {
    std::vector<std::string> seen;
    // Made without Create, so it is on no list and nothing counts it down; only the Finish call
    // below ends the wait.
    auto request = std::make_shared<CountdownRequest>("late", 100);
    host->StartCoroutine(WaitFor(request, seen));
    Frames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"before"}));
    request->Finish("not found");
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"before", "after:not found"}));
}

TEST_F(AsyncRequestTest, PumpDropsFinishedRequestsAndKeepsTheOrderOfThePendingOnes) {
    struct Case {
        std::vector<int> advances;
        std::vector<std::string> leftAfterOnePass;
    };
    // In the second case one pass takes 1, 2, 1, 3 to 0, 1, 0, 2: r0 and r2 go, r1 and r3 stay in
    // order.
    const std::vector<Case> cases = {
        {{1, 1, 1}, {}},
        {{1, 2, 1, 3}, {"r1", "r3"}},
        {{2, 1, 1, 2}, {"r0", "r3"}},
        {{3, 3}, {"r0", "r1"}},
    };
    for (const Case& c : cases) {
        CountdownRequest::ClearRequests();
        std::vector<std::shared_ptr<CountdownRequest>> held;
        for (size_t i = 0; i < c.advances.size(); ++i)
            held.push_back(CountdownRequest::Create("r" + std::to_string(i), c.advances[i]));
        CountdownRequest::UpdateRequests();
        EXPECT_EQ(PendingNames(), c.leftAfterOnePass);
        for (auto& r : held) EXPECT_EQ(r->m_advanced, 1) << r->m_name;  // each advanced exactly once
    }
}

TEST_F(AsyncRequestTest, RequestAppendedDuringAPassIsReachedInTheSamePass) {
    auto first = CountdownRequest::Create("first", 2);
    std::shared_ptr<CountdownRequest> added;
    first->m_onAdvance = [&] {
        // Adds while the pass is running. The new request goes from 1 to 0 in that pass, while
        // first only goes from 2 to 1 and stays.
        if (!added) added = CountdownRequest::Create("added", 1);
    };
    CountdownRequest::UpdateRequests();
    ASSERT_TRUE(added);
    EXPECT_TRUE(added->isDone());
    EXPECT_EQ(PendingNames(), (std::vector<std::string>{"first"}));
}

TEST_F(AsyncRequestTest, ClearingDuringAPassStopsItSafely) {
    auto a = CountdownRequest::Create("a", 2);
    auto b = CountdownRequest::Create("b", 1);
    // The list is emptied while a is being advanced, so b, next in line, must not be reached.
    a->m_onAdvance = [] { CountdownRequest::ClearRequests(); };
    CountdownRequest::UpdateRequests();
    EXPECT_EQ(b->m_advanced, 0);
    EXPECT_TRUE(PendingNames().empty());
}

TEST_F(AsyncRequestTest, ClearedRequestIsNeverAdvancedAgain) {
    auto request = CountdownRequest::Create("dropped", 1);
    CountdownRequest::ClearRequests();
    // A single pass would finish a count of 1 if the request were still listed.
    for (int i = 0; i < 3; ++i) CountdownRequest::UpdateRequests();
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->m_advanced, 0);
}

}  // namespace

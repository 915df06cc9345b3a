/*
 * Checks that ServiceManager becomes ready through a dependency check, that its analytics facade
 * forwards calls only once it is ready, and that the funnel reports steps up to the one reached
 * without repeating them. A manager in the scene starts the check on its first frame; the test
 * ends it with CompleteChecks, and the next frame runs the hook. Calls made before that are
 * dropped, not queued. The funnel keeps the step reached in the preferences and compares later
 * calls with it.
 */
#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/shell/ServiceFixture.h"

using Zendra::ServiceManager;
using services::AnalyticsParameter;
using services::DependencyStatus;

namespace {

// The gaps between the values leave room for numbers that no step owns, such as the 150 used
// further down.
enum class Step { TITLE = 1, FIRST_START = 100, FIRST_END = 110, SECOND_START = 200, SECOND_END = 210, THIRD = 300 };

}  // namespace

// A specialisation has to stand in a namespace that encloses the template's own, which is why the
// unnamed namespace is closed around it. It must also come before the first AddSteps<Step>.
template <>
struct Zendra::EnumMembers<Step> {
    // Listed out of value order on purpose: registration follows the values.
    static constexpr std::array<std::pair<Step, std::string_view>, 6> values{{
        {Step::SECOND_START, "SECOND_START"},
        {Step::TITLE, "TITLE"},
        {Step::FIRST_START, "FIRST_START"},
        {Step::FIRST_END, "FIRST_END"},
        {Step::SECOND_END, "SECOND_END"},
        {Step::THIRD, "THIRD"},
    }};
};

namespace {

// Counts the calls of the hook and keeps the thread of the latest one.
class CountingManager : public ServiceManager {
public:
    void OnInitialized() override {
        ++calls;
        thread = std::this_thread::get_id();
    }
    int calls = 0;
    std::thread::id thread;
};

using ServiceManagerTest = testing_support::ServiceTest;

TEST_F(ServiceManagerTest, ReadinessFromTheWorkerReachesTheHookOnTheMainThreadAtTheNextFrame) {
    auto* manager = engine::Entity::Create("services")->AddComponent<CountingManager>();
    Frames(1);
    EXPECT_EQ(analytics->checkCount(), 1);
    EXPECT_EQ(manager->calls, 0);

    analytics->CompleteChecks();
    // The plain value flips as soon as the check ends, while valueSync and the hook wait for the
    // main thread's next frame. Code that needs the main thread must go by the latter.
    EXPECT_TRUE(ServiceManager::isInitialized.value());
    EXPECT_FALSE(ServiceManager::isInitialized.valueSync());
    EXPECT_EQ(manager->calls, 0);
    EXPECT_TRUE(ServiceManager::baseInstance());

    Frames(1);
    EXPECT_EQ(manager->calls, 1);
    EXPECT_EQ(manager->thread, std::this_thread::get_id());
    // Further frames must neither repeat the hook nor start another check.
    Frames(3);
    EXPECT_EQ(manager->calls, 1);
    EXPECT_EQ(analytics->checkCount(), 1);
}

TEST_F(ServiceManagerTest, AFailedCheckDropsCallsAndIsRetriedOnDemand) {
    analytics->SetDependencyStatus(DependencyStatus::UnavailableMissing);
    auto* manager = engine::Entity::Create("services")->AddComponent<CountingManager>();
    Frames(1);
    analytics->CompleteChecks();
    Frames(1);
    EXPECT_TRUE(log.Contains("UnavailableMissing", engine::LogLevel::Error));
    EXPECT_EQ(manager->calls, 0);

    // A facade call finds no handle: dropped, and a new check starts (only one while it runs).
    ServiceManager::Analytics::LogEvent("dropped");
    ServiceManager::Funnel::LogStep(5);
    // One check came from the manager's start and one from the first dropped call. The second
    // dropped call finds that check still running and adds none.
    EXPECT_EQ(analytics->checkCount(), 2);
    EXPECT_TRUE(analytics->records().empty());
    // A dropped step is not stored either, so it can still be reported once the service is ready.
    EXPECT_EQ(ServiceManager::Funnel::currentStep(), 0);

    analytics->SetDependencyStatus(DependencyStatus::Available);
    analytics->CompleteChecks();
    Frames(1);
    // The manager that saw the failed check gets its hook from the retry, without being created
    // again.
    EXPECT_EQ(manager->calls, 1);
    ServiceManager::Analytics::LogEvent("kept");
    // The earlier event is not replayed after readiness.
    EXPECT_EQ(analytics->eventNames(), std::vector<std::string>{"kept"});
}

TEST_F(ServiceManagerTest, AManagerStartingAfterReadinessCallsItsHookAtOnce) {
    MakeServiceReady();
    auto* manager = engine::Entity::Create("services")->AddComponent<CountingManager>();
    Frames(1);
    EXPECT_EQ(manager->calls, 1);
    // The count stays at the check MakeServiceReady needed; a late manager does not start its own.
    EXPECT_EQ(analytics->checkCount(), 1);
}

TEST_F(ServiceManagerTest, ADestroyedManagerIsNotCalledWhenReadinessArrives) {
    engine::Entity* first = engine::Entity::Create("first");
    first->AddComponent<CountingManager>();
    Frames(1);
    // The manager that started the check is gone before the check ends. Its registration must not
    // be followed at delivery, while the second manager still gets exactly one call.
    engine.Destroy(first);
    Frames(1);
    auto* second = engine::Entity::Create("second")->AddComponent<CountingManager>();
    Frames(1);
    analytics->CompleteChecks();
    Frames(1);
    EXPECT_EQ(second->calls, 1);
}

TEST_F(ServiceManagerTest, AnalyticsFacadeForwardsEventsWithOrderedParameters) {
    ServiceManager::Analytics::SetUserProperty("GUEST_USER", "true");
    EXPECT_TRUE(analytics->records().empty());
    MakeServiceReady();

    // An event without a name is not sent, so the eight calls from here on leave seven records.
    ServiceManager::Analytics::LogEvent();
    ServiceManager::Analytics::LogEvent("plain");
    // 2^40 does not fit 32 bits, so this shows that the parameter travels as a 64-bit integer.
    ServiceManager::Analytics::LogEvent("long", "p", std::int64_t{1} << 40);
    ServiceManager::Analytics::LogEvent("int", "p", 7);
    ServiceManager::Analytics::LogEvent("text", "p", std::string("v"));
    ServiceManager::Analytics::LogEvent("double", "p", 0.5);
    ServiceManager::Analytics::LogEvent("list", {{"RewardType", "gold"}, {"ButtonName", "button"}, {"n", 3}});
    ServiceManager::Analytics::SetUserProperty("GUEST_USER", "false");

    const auto records = analytics->records();
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(analytics->eventNames(), (std::vector<std::string>{"plain", "long", "int", "text", "double", "list"}));
    EXPECT_EQ(records[1].parameters, (std::vector<AnalyticsParameter>{{"p", std::int64_t{1} << 40}}));
    EXPECT_EQ(records[2].parameters, (std::vector<AnalyticsParameter>{{"p", 7}}));
    EXPECT_EQ(records[3].parameters, (std::vector<AnalyticsParameter>{{"p", "v"}}));
    EXPECT_EQ(records[4].parameters, (std::vector<AnalyticsParameter>{{"p", 0.5}}));
    EXPECT_EQ(records[5].parameters,
              (std::vector<AnalyticsParameter>{{"RewardType", "gold"}, {"ButtonName", "button"}, {"n", 3}}));
    // User properties share the record list with events, in call order, but eventNames leaves them
    // out.
    EXPECT_EQ(records[6].name, "GUEST_USER");
    EXPECT_EQ(records[6].property, "false");
}

class FunnelTest : public testing_support::ServiceTest {
protected:
    void SetUp() override {
        // Registration does not need a ready service, unlike LogStep, which is dropped without
        // one.
        ServiceManager::Funnel::AddSteps<Step>();
        MakeServiceReady();
    }
};

TEST_F(FunnelTest, AJumpReportsTheSkippedStepsInOrderOncePerInstallation) {
    // From step 0 to 210 each registered value in between is reported in ascending order, the
    // target included. THIRD, at 300, lies beyond it and is left out.
    ServiceManager::Funnel::LogStep(Step::SECOND_END);
    EXPECT_EQ(analytics->eventNames(),
              (std::vector<std::string>{"TITLE", "FIRST_START", "FIRST_END", "SECOND_START", "SECOND_END"}));
    EXPECT_EQ(ServiceManager::Funnel::currentStep(), 210);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ServiceManager::Funnel::PREFS_KEY_FUNNEL_STEP), 210);

    analytics->ClearRecords();
    // A step at or below the stored one reports nothing and does not move the stored step back.
    ServiceManager::Funnel::LogStep(Step::FIRST_END);
    ServiceManager::Funnel::LogStep(210);
    EXPECT_TRUE(analytics->eventNames().empty());
    EXPECT_EQ(ServiceManager::Funnel::currentStep(), 210);
}

TEST_F(FunnelTest, AnUnregisteredStepMovesTheStoredStepOnly) {
    ServiceManager::Funnel::LogStep(110);
    analytics->ClearRecords();
    // No registered value lies above 110 and up to 150, so nothing is sent, yet 150 is stored. The
    // next jump to 200 then covers just SECOND_START.
    ServiceManager::Funnel::LogStep(150);
    EXPECT_TRUE(analytics->eventNames().empty());
    EXPECT_EQ(ServiceManager::Funnel::currentStep(), 150);
    ServiceManager::Funnel::LogStep(200);
    EXPECT_EQ(analytics->eventNames(), std::vector<std::string>{"SECOND_START"});
}

TEST_F(FunnelTest, RegistrationKeepsOneOfEachEqualStepAndBothOfEqualNumbers) {
    const auto before = ServiceManager::Funnel::stepInfos();
    ASSERT_EQ(before.size(), 6u);
    EXPECT_EQ(before.front().m_name, "TITLE");  // in the order of the values
    EXPECT_EQ(before[3].m_name, "SECOND_START");
    ServiceManager::Funnel::AddSteps<Step>();
    // Each of the six steps equals a registered one in number and name, so it logs one error and
    // is left out.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
    EXPECT_EQ(ServiceManager::Funnel::stepInfos(), before);

    // The number is taken but the name differs, so this is a separate step. Both are reported when
    // 100 is reached, in the order they were added.
    ServiceManager::Funnel::AddStep({100, "FIRST_START_AGAIN"});
    ServiceManager::Funnel::LogStep(100);
    EXPECT_EQ(analytics->eventNames(), (std::vector<std::string>{"TITLE", "FIRST_START", "FIRST_START_AGAIN"}));
}

TEST(FunnelStepInfoTest, EqualityOrderingAndConversions) {
    using StepInfo = ServiceManager::Funnel::StepInfo;
    const StepInfo a = StepInfo::From(Step::FIRST_END);
    EXPECT_EQ(a, StepInfo(110, "FIRST_END"));
    EXPECT_NE(a, StepInfo(110, "OTHER"));
    EXPECT_EQ(static_cast<int>(a), 110);
    EXPECT_EQ(a.ToString(), "FIRST_END");
    // The hash depends on the number alone. Equal steps still hash alike, and steps that share a
    // number are told apart by equality.
    EXPECT_EQ(std::hash<StepInfo>{}(a), std::hash<StepInfo>{}(StepInfo(110, "OTHER")));
    EXPECT_LT(a.CompareTo(StepInfo(200, "x")), 0);
    EXPECT_EQ(a.CompareTo(StepInfo(110, "x")), 0);
    // Far-apart numbers still order correctly.
    EXPECT_LT(StepInfo(INT_MIN, "low").CompareTo(StepInfo(1, "high")), 0);
    EXPECT_GT(StepInfo(INT_MAX, "high").CompareTo(StepInfo(-1, "low")), 0);
}

}  // namespace

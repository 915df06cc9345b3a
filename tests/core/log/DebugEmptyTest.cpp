/*
 * Drives the static Debug members and checks what reaches the engine's log channel: the level, the
 * text form, and the silence when no sink is set, a format is bad or an asserted condition holds.
 * Tests that read lines back install a LogCapture before the first call, and its entries stand in
 * call order, so index n belongs to call n.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/log/DebugEmpty.h"
#include "tests/support/EngineFixture.h"

using engine::LogLevel;
using Zendra::Debug;
using Zendra::DebugEmpty;

namespace {

// A message whose text form counts how often it was asked for.
struct CountedMessage {
    // Points at the test's counter, so any copy of the message adds to the same count.
    mutable int* calls;
    std::string ToString() const {
        ++*calls;
        return "counted";
    }
};

class SceneThing : public engine::Object {
public:
    std::string name() const override { return "thing"; }
};

}  // namespace

TEST(DebugEmpty, WithoutSinkNothingIsFormatted) {
    // The sink outlives a single test, so the one in place is kept here and put back at the end.
    auto previous = engine::Log::SetSink({});
    int calls = 0;
    CountedMessage message{&calls};
    Debug::Log(message);
    Debug::LogWarning(message);
    Debug::LogError(message);
    Debug::LogFormat("{0}", message);
    Debug::LogErrorFormat("{0} {1}", message, message);
    Debug::Assert(false, message);
    // The arguments, even those of the failed assert, must not be turned into text before a sink
    // is known to exist.
    EXPECT_EQ(calls, 0);
    engine::Log::SetSink(previous);
}

TEST(DebugEmpty, WithSinkEachMemberWritesItsLevel) {
    testing_support::LogCapture log;
    SceneThing thing;
    Debug::Log("plain");
    Debug::LogWarning(std::string("careful"), &thing);
    Debug::LogError(42);
    Debug::LogFormat("a {0} b {1}", "x", 7);
    Debug::LogWarningFormat(&thing, "w {0}", true);
    // The cast gives the null a type, so it is formatted as an absent object and shown as "Null".
    Debug::LogErrorFormat("e {0}", static_cast<const engine::Object*>(nullptr));
    Debug::LogException(std::runtime_error("boom"));
    ASSERT_EQ(log.lines().size(), 7u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, "plain");
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[1].text, "careful");
    EXPECT_EQ(log.lines()[2].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[2].text, "42");
    EXPECT_EQ(log.lines()[3].text, "a x b 7");
    EXPECT_EQ(log.lines()[4].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[4].text, "w True");
    EXPECT_EQ(log.lines()[5].text, "e Null");
    EXPECT_EQ(log.lines()[6].level, LogLevel::Exception);
    EXPECT_NE(log.lines()[6].text.find("boom"), std::string::npos);
}

TEST(DebugEmpty, ObjectsAreShownByTheirTextForm) {
    testing_support::LogCapture log;
    SceneThing thing;
    Debug::Log(&thing);
    Debug::LogFormat("about {0}", thing);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, thing.ToString());
    EXPECT_EQ(log.lines()[1].text, "about " + thing.ToString());
}

TEST(DebugEmpty, MismatchedFormatIsSwallowed) {
    testing_support::LogCapture log;
    // Index 3 with two arguments, an unclosed brace and index 5 with one argument each drop the
    // whole line, with no partial text.
    EXPECT_NO_THROW(Debug::LogErrorFormat("{0} {1} {3}", 1, 2));
    EXPECT_NO_THROW(Debug::LogFormat("{0", 1));
    EXPECT_NO_THROW(Debug::Assert(false, "{5}", 1));
    EXPECT_TRUE(log.lines().empty());
}

TEST(DebugEmpty, AssertWritesOnlyWhenTheConditionFails) {
    testing_support::LogCapture log;
    Debug::Assert(true);
    Debug::Assert(true, "never");
    Debug::Assert(false);
    Debug::Assert(false, "failed {0}", 3);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[1].text, "failed 3");
}

TEST(DebugEmpty, BuildAndConsoleFlagsReadFalse) {
    EXPECT_FALSE(DebugEmpty::isDebugBuild());
    // Setting the flag has no effect on what is read back.
    DebugEmpty::setDeveloperConsoleVisible(true);
    EXPECT_FALSE(DebugEmpty::developerConsoleVisible());
}

#include <gtest/gtest.h>

#include <string>

#include "core/log/LogManager.h"
#include "engine/Application.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace Zendra;

namespace {

// A headless engine and a fresh player's data folder.
class LogManagerTest : public testing_support::EngineTest {
protected:
    testing_support::PlayerDataFolder persistent;
};

}  // namespace

TEST_F(LogManagerTest, TheSwitchedOffLogFormsItsLinesButWritesNothing) {
    LogManager::LogLine("PLAY", "first line");
    LogManager::LogLine("line without a type");
    LogManager* manager = LogManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->OpenPlayLog();
    LogManager::LogLine("PLAY", "after opening");
    EXPECT_FALSE(manager->isEnableLog());
    EXPECT_EQ(manager->GetLogFilePath(), persistent.path().string() + "/LOG_PLAY_test.csv");
    EXPECT_FALSE(persistent.Has("LOG_PLAY_test.csv"));

    manager->AddColumn("a", EventEx::Check<std::string>([] { return std::string("1"); }));
    manager->AddColumn("b", EventEx::Check<std::string>([] { return std::string(); }));
    EXPECT_EQ(manager->GetColumnNames(), "시간,로그,a,b");
    EXPECT_EQ(manager->emptyPrefix(), ",,, ,  --> ,");
    manager->AddColumn("c", EventEx::Check<std::string>([] { return std::string("3"); }));
    EXPECT_EQ(manager->GetColumnNames(), "시간,로그,a,b,c");
    EXPECT_EQ(manager->emptyPrefix(), ",,, ,  --> ,");  // made once

    const std::string prefix = manager->GetLogPrefix("PLAY");
    const std::string tail = ",PLAY,1,,3";
    ASSERT_GT(prefix.size(), tail.size());
    EXPECT_EQ(prefix.substr(prefix.size() - tail.size()), tail);
    EXPECT_EQ(prefix.find(','), prefix.size() - tail.size());  // the time text holds no comma
}

// Its own destroy handler closes the log and leaves the quit state unset, so a later Instance makes a new
// manager instead of answering none for the rest of the run.
TEST_F(LogManagerTest, ADestroyedManagerIsMadeAgainByTheNextInstance) {
    engine::Ref<LogManager> first = LogManager::Instance();
    ASSERT_TRUE(first);
    engine.Destroy(first->entity());
    Frames(1);
    ASSERT_FALSE(first);
    EXPECT_FALSE(LogManager::IsInstantiated());
    LogManager* second = LogManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(LogManager::IsInstantiated());
    EXPECT_FALSE(log.Contains("can't not created on application quit"));
    LogManager::LogLine("PLAY", "after the new one");
    EXPECT_FALSE(persistent.Has("LOG_PLAY_test.csv"));
}

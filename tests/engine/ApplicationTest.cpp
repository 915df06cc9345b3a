#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    ~Environment() {
        for (auto& [name, value] : m_saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    void Set(const std::string& name, const std::optional<std::string>& value) {
        if (!m_saved.contains(name)) {
            const char* old = getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

class ApplicationTest : public ::testing::Test {
protected:
    ~ApplicationTest() override {
        Application::SetPersistentDataPath("");
        Application::SetDataPath("");
    }
    Environment env;
    testing_support::TempFolder home;
};

TEST_F(ApplicationTest, PersistentDataFolderComesFromTheEnvironmentAndIsCreated) {
    const std::string home_ = home.path().string();
    struct Case {
        const char* name;
        std::optional<std::string> gostop, xdg;
        std::string expected;
    } cases[] = {
        {"own variable first", home_ + "/own/dir", home_ + "/xdg", home_ + "/own/dir"},
        {"data home next", std::nullopt, home_ + "/xdg", home_ + "/xdg/gostop"},
        {"empty own variable", "", home_ + "/xdg", home_ + "/xdg/gostop"},
        {"relative data home ignored", std::nullopt, "relative/xdg", home_ + "/.local/share/gostop"},
        {"home last", std::nullopt, std::nullopt, home_ + "/.local/share/gostop"},
    };
    env.Set("HOME", home_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.Set("GOSTOP_PERSISTENT_DIR", c.gostop);
        env.Set("XDG_DATA_HOME", c.xdg);
        Application::SetPersistentDataPath("");
        EXPECT_EQ(Application::persistentDataPath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    Application::SetPersistentDataPath(home_ + "/set/by/test");
    EXPECT_EQ(Application::persistentDataPath(), home_ + "/set/by/test");
    EXPECT_TRUE(fs::is_directory(home_ + "/set/by/test"));
}

TEST_F(ApplicationTest, DataFolderComesFromTheEnvironmentOrTheSourceTree) {
    env.Set("GOSTOP_DATA_DIR", std::nullopt);
    Application::SetDataPath("");
    EXPECT_EQ(Application::dataPath(), GOSTOP_SOURCE_DATA_DIR);
    env.Set("GOSTOP_DATA_DIR", home.path().string());
    Application::SetDataPath("");
    EXPECT_EQ(Application::dataPath(), home.path().string());
    Application::SetDataPath("/somewhere");
    EXPECT_EQ(Application::dataPath(), "/somewhere");
}

TEST_F(ApplicationTest, QuitIsARequestAndPlayingMeansAnEngineRuns) {
    EXPECT_FALSE(Application::isPlaying());
    {
        Engine engine(std::make_unique<ManualClock>());
        EXPECT_TRUE(Application::isPlaying());
    }
    EXPECT_FALSE(Application::isPlaying());

    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::isQuitRequested());
}

}  // namespace

#include "engine/Application.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/ApplicationInfo.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#ifndef GOSTOP_SOURCE_DATA_DIR
#define GOSTOP_SOURCE_DATA_DIR "data"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

std::mutex s_pathMutex;
std::optional<std::string> s_persistentDataPath;  // resolved (and created) on first use
std::optional<std::string> s_dataPath;
std::atomic<bool> s_quitRequested{false};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty()) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string DefaultPersistentDataPath() {
    if (std::string dir = Environment("GOSTOP_PERSISTENT_DIR"); !dir.empty()) return dir;
    // The base-directory convention ignores relative values.
    if (std::string xdg = Environment("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "gostop").string();
    if (std::string home = HomeFolder(); !home.empty())
        return (fs::path(home) / ".local/share/gostop").string();
    return (fs::temp_directory_path() / ("gostop-" + std::to_string(getuid()))).string();
}

// Returns the log line to write (outside the lock) when the folder cannot be made.
std::string CreateFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error)
        return "Application: cannot create the persistent-data folder '" + path + "': " + error.message();
    return {};
}

}  // namespace

std::string Application::persistentDataPath() {
    std::string path, problem;
    {
        std::lock_guard lock(s_pathMutex);
        if (!s_persistentDataPath) {
            s_persistentDataPath = DefaultPersistentDataPath();
            problem = CreateFolder(*s_persistentDataPath);
        }
        path = *s_persistentDataPath;
    }
    if (!problem.empty()) Log::Write(LogLevel::Error, problem);
    return path;
}

void Application::SetPersistentDataPath(const std::string& path) {
    std::string problem;
    {
        std::lock_guard lock(s_pathMutex);
        if (path.empty()) {
            s_persistentDataPath.reset();
            return;
        }
        s_persistentDataPath = path;
        problem = CreateFolder(path);
    }
    if (!problem.empty()) Log::Write(LogLevel::Error, problem);
}

std::string Application::dataPath() {
    std::lock_guard lock(s_pathMutex);
    if (!s_dataPath) {
        std::string dir = Environment("GOSTOP_DATA_DIR");
        s_dataPath = dir.empty() ? std::string(GOSTOP_SOURCE_DATA_DIR) : dir;
    }
    return *s_dataPath;
}

void Application::SetDataPath(const std::string& path) {
    std::lock_guard lock(s_pathMutex);
    if (path.empty())
        s_dataPath.reset();
    else
        s_dataPath = path;
}

std::string Application::version() {
    return std::string(ApplicationInfo::VERSION);
}
std::string Application::productName() {
    return std::string(ApplicationInfo::PRODUCT_NAME);
}
std::string Application::identifier() {
    return std::string(ApplicationInfo::IDENTIFIER);
}

void Application::Quit() {
    s_quitRequested.store(true);
}
bool Application::isQuitRequested() {
    return s_quitRequested.load();
}
void Application::ClearQuitRequest() {
    s_quitRequested.store(false);
}

bool Application::isPlaying() {
    return Engine::Current() != nullptr;
}

}  // namespace engine

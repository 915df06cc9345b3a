#include "services/LeaderboardIds.h"

#include <map>
#include <mutex>
#include <optional>

#include "engine/Log.h"
#include "engine/io/JsonResource.h"
#include "engine/text/JsonRecord.h"

namespace services {

namespace {

struct Settings {
    std::map<std::string, std::string> boards;
};
JSON_FIELDS(Settings, boards)

std::mutex s_mutex;
std::optional<Settings> s_settings;

}  // namespace

std::string LeaderboardIds::IdOf(const std::string& name) {
    std::lock_guard lock(s_mutex);
    // A missing or malformed file has been logged by the read; every look-up then finds nothing.
    if (!s_settings)
        s_settings = engine::LoadJsonResource<Settings>(FILE_NAME, "LeaderboardIds").value_or(Settings{});
    auto id = s_settings->boards.find(name);
    if (id != s_settings->boards.end()) return id->second;
    engine::Log::Write(engine::LogLevel::Error, "LeaderboardIds: no id for the leaderboard '" + name + "'");
    return {};
}

void LeaderboardIds::Reload() {
    std::lock_guard lock(s_mutex);
    s_settings.reset();
}

}  // namespace services

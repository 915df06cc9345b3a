#include "services/LocalAnalytics.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"

namespace services {

namespace {

using Json = nlohmann::ordered_json;

// Names and texts come from anywhere in the game; a broken UTF-8 sequence must not lose the line.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::string LocalAnalytics::filePath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / FILE_NAME).string();
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    m_workers.Run([onDone = std::move(onDone)] {
        const bool writable = static_cast<bool>(std::ofstream(filePath(), std::ios::binary | std::ios::app));
        if (onDone) onDone(writable ? DependencyStatus::Available : DependencyStatus::UnavailablePermission);
    });
}

void LocalAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Json line = Json::object();
    line["event"] = name;
    Json list = Json::array();
    for (const AnalyticsParameter& parameter : parameters) {
        Json entry = Json::object();
        entry["name"] = parameter.name;
        std::visit([&entry](const auto& value) { entry["value"] = value; }, parameter.value);
        list.push_back(std::move(entry));
    }
    line["parameters"] = std::move(list);
    AppendLine(Dump(line));
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
    Json line = Json::object();
    line["userProperty"] = name;
    line["value"] = property;
    AppendLine(Dump(line));
}

bool LocalAnalytics::AppendLine(const std::string& line) {
    std::lock_guard lock(m_mutex);
    const std::string path = filePath();
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) {
        out << line << '\n';
        out.flush();
    }
    if (!out) {
        engine::Log::Write(engine::LogLevel::Error, "LocalAnalytics - cannot write to " + path);
        return false;
    }
    return true;
}

}  // namespace services

/*
 * Saves pictures as PNG files in one folder and supplies the default gallery. The folder is worked
 * out from the environment and the XDG user-dirs file when a gallery is made without one, then
 * stays fixed. SaveImage answers the path of the written file, or an empty string after logging
 * why nothing was saved.
 */
#include "services/LocalGallery.h"

#include <cstdlib>
#include <fstream>

#include "engine/Log.h"
#include "services/InstalledService.h"
#include "services/OnlineSettings.h"

namespace services {

namespace {

constinit InstalledService<IGallery> s_installed;

// An unset variable and one set to nothing read alike, so callers test only for empty.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" from the user-dirs file; "" when it names none.
std::filesystem::path FromUserDirs(const std::filesystem::path& home) {
    const std::string configHome = Env("XDG_CONFIG_HOME");
    const std::filesystem::path file =
        (configHome.empty() ? home / ".config" : std::filesystem::path(configHome)) / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    // A missing file ends the loop at once. A matching line whose value is neither under $HOME nor
    // absolute is passed over and the search goes on.
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Cuts the slash off too: "$HOME/Pictures" leaves "Pictures". With the slash in front the
        // right side would be absolute, and the path operator would drop home.
        if (value.rfind("$HOME", 0) == 0)
            return home / value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

}  // namespace

std::filesystem::path LocalGallery::DefaultFolder() {
    const std::string folderName = OnlineSettings::Get().gallery.folderName;
    if (const std::string set = Env("XDG_PICTURES_DIR"); !set.empty())
        return std::filesystem::path(set) / folderName;
    const std::filesystem::path home =
        Env("HOME").empty() ? std::filesystem::path(".") : std::filesystem::path(Env("HOME"));
    if (std::filesystem::path named = FromUserDirs(home); !named.empty()) return named / folderName;
    return home / "Pictures" / folderName;
}

LocalGallery::LocalGallery(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::string LocalGallery::SaveImage(const engine::FramePicture& picture, const std::string& title,
                                    const std::string& description) {
    engine::DesktopBridge* bridge = engine::DesktopBridge::Installed();
    if (!bridge) {
        engine::Log::Write(engine::LogLevel::Warning, "Gallery: no desktop to save '" + title + "' with");
        return {};
    }
    std::error_code failed;
    std::filesystem::create_directories(m_folder, failed);
    const std::filesystem::path file = m_folder / (title + ".png");
    std::string error;
    // A folder that could not be made skips the bridge call, so error stays empty and the log
    // takes the text of failed instead.
    if (failed || !bridge->SavePng(picture, file, &error)) {
        engine::Log::Write(engine::LogLevel::Error, "Gallery: '" + file.string() + "' was not saved: " +
                                                        (failed ? failed.message() : error));
        return {};
    }
    return file.string();
}

std::shared_ptr<IGallery> IGallery::DefaultInstance() {
    return s_installed.Get([] { return std::make_shared<LocalGallery>(); });
}

void IGallery::SetDefaultInstance(std::shared_ptr<IGallery> gallery) {
    s_installed.Set(std::move(gallery));
}

}  // namespace services

#include "services/LocalShareSheet.h"

#include <fstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/device/DesktopBridge.h"
#include "services/OnlineSettings.h"

namespace services {

namespace {

std::string Escaped(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::filesystem::path LocalShareSheet::DefaultLogFile() {
    return std::filesystem::path(engine::Application::persistentDataPath()) /
           OnlineSettings::Get().share.logFile;
}

LocalShareSheet::LocalShareSheet(std::filesystem::path logFile) : m_logFile(std::move(logFile)) {}

void LocalShareSheet::ShareText(const TextShare& share) {
    if (engine::DesktopBridge* bridge = engine::DesktopBridge::Installed()) {
        std::string error;
        if (!bridge->SetClipboardText(share.body, &error))
            engine::Log::Write(engine::LogLevel::Warning, "ShareSheet: " + error);
    }
    Append("text\t" + Escaped(share.mimeType) + "\t" + Escaped(share.subject) + "\t" + Escaped(share.body));
}

void LocalShareSheet::ShareImage(const std::string& path) {
    Append("image\t" + Escaped(path));
}

void LocalShareSheet::Append(const std::string& line) {
    std::lock_guard lock(m_mutex);
    std::error_code ignored;
    if (m_logFile.has_parent_path()) std::filesystem::create_directories(m_logFile.parent_path(), ignored);
    std::ofstream out(m_logFile, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out)
        engine::Log::Write(engine::LogLevel::Error,
                           "ShareSheet: the share log '" + m_logFile.string() + "' was not written");
}

}  // namespace services

#include "engine/io/Resources.h"

#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/io/RegularFile.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool IsInside(const fs::path& folder, const fs::path& file) {
    auto f = folder.begin();
    auto p = file.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // the trailing empty element of "dir/"
        if (p == file.end() || *f != *p) return false;
    }
    return true;
}

enum class Resolve { Found, Missing, NotAFile, Refused };

// Resolves `path` inside the data folder. Refusals are logged; a missing file is not (callers decide).
Resolve ResolvePath(const std::string& path, fs::path& resolved) {
    auto refuse = [&](const char* why) {
        Log::Write(LogLevel::Error, "Resources: refused path '" + path + "': " + why);
        return Resolve::Refused;
    };
    if (path.empty()) return refuse("empty");
    // A NUL would cut the name short at the system call and name another file.
    if (path.find('\0') != std::string::npos) return refuse("contains a NUL character");
    const fs::path relative(path);
    if (relative.has_root_path()) return refuse("absolute");
    for (const auto& part : relative)
        if (part == "..") return refuse("leaves the data folder");

    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::absolute(Application::dataPath(), ec), ec);
    if (ec) return Resolve::Missing;
    // Resolving every link first means the file finally opened is the one that was checked.
    const fs::path real = fs::canonical(folder / relative, ec);
    if (ec) return Resolve::Missing;
    if (!IsInside(folder, real)) return refuse("a link leads out of the data folder");
    if (!fs::is_regular_file(real, ec)) return Resolve::NotAFile;
    resolved = real;
    return Resolve::Found;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(const std::string& path) {
    fs::path file;
    const Resolve resolved = ResolvePath(path, file);
    if (resolved == Resolve::NotAFile) {
        Log::Write(LogLevel::Error, "Resources: '" + path + "' is no file");
        return std::nullopt;
    }
    if (resolved != Resolve::Found) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Checked again as it is read: the file may have been replaced since it was resolved.
    if (RegularFile::ReadAll(file, bytes, error) != RegularFile::Status::Read) {
        Log::Write(LogLevel::Error, "Resources: cannot read '" + file.string() + "': " + error);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    return Utf8::DecodeText(*bytes);
}

bool Resources::Exists(const std::string& path) {
    fs::path file;
    return ResolvePath(path, file) == Resolve::Found;
}

std::optional<std::string> Resources::FullPath(const std::string& path) {
    fs::path file;
    if (ResolvePath(path, file) != Resolve::Found) return std::nullopt;
    return file.string();
}

}  // namespace engine

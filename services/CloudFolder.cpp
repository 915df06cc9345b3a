#include "services/CloudFolder.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PrefsFile.h"
#include "engine/io/RegularFile.h"
#include "engine/text/Base64.h"

namespace services {

namespace fs = std::filesystem;

namespace {

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Hex8(std::uint32_t value) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", value);
    return digits;
}

template <class N>
std::optional<N> ParseNumber(std::string_view text) {
    N value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::string> FromBase64(std::string_view text) {
    auto bytes = engine::Base64::Decode(text);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(line.substr(start));
            return parts;
        }
        parts.push_back(line.substr(start, at - start));
        start = at + 1;
    }
}

// One entry line; none when any part of it is damaged.
std::optional<std::pair<std::string, CloudEntry>> DecodeLine(std::string_view line) {
    const std::size_t lastTab = line.rfind('\t');
    if (lastTab == std::string_view::npos) return std::nullopt;
    const std::string_view body = line.substr(0, lastTab);
    if (line.substr(lastTab + 1) != Hex8(engine::PrefsFile::Checksum(AsBytes(body)))) return std::nullopt;
    const auto parts = Split(body, '\t');
    if (parts.size() != 5) return std::nullopt;
    auto key = FromBase64(parts[0]);
    auto kind = ParseNumber<int>(parts[1]);
    auto rule = ParseNumber<int>(parts[2]);
    auto writeTime = ParseNumber<std::int64_t>(parts[3]);
    auto bytes = FromBase64(parts[4]);
    if (!key || !kind || !rule || !writeTime || !bytes) return std::nullopt;
    if (*kind < 0 || *kind > 255 || *rule < INT16_MIN || *rule > INT16_MAX) return std::nullopt;
    CloudEntry entry{static_cast<CloudKind>(*kind), static_cast<MergeRule>(*rule), std::move(*bytes), *writeTime};
    if (!IsKnownKind(entry.kind) || !IsKnownRule(entry.rule) || !IsValidValue(entry.kind, entry.bytes))
        return std::nullopt;
    return std::make_pair(std::move(*key), std::move(entry));
}

}  // namespace

CloudFolder::CloudFolder(fs::path folder) : m_folder(std::move(folder)) {}

std::mutex& CloudFolder::FolderLock() {
    static std::mutex s_lock;
    return s_lock;
}

std::string CloudFolder::Encode(const CloudEntries& entries) {
    std::string text(HEADER);
    text += '\n';
    for (const auto& [key, entry] : entries) {
        std::string body = engine::Base64::Encode(AsBytes(key));
        body += '\t' + std::to_string(static_cast<int>(entry.kind));
        body += '\t' + std::to_string(static_cast<int>(entry.rule));
        body += '\t' + std::to_string(entry.writeTime);
        body += '\t' + engine::Base64::Encode(AsBytes(entry.bytes));
        text += body + '\t' + Hex8(engine::PrefsFile::Checksum(AsBytes(body))) + '\n';
    }
    return text;
}

bool CloudFolder::Decode(std::string_view text, CloudEntries& entries, int& damagedLines) {
    entries.clear();
    damagedLines = 0;
    const std::size_t headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos || text.substr(0, headerEnd) != HEADER) return false;
    std::string_view rest = text.substr(headerEnd + 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        // A last line without its line feed was cut short.
        const bool whole = end != std::string_view::npos;
        const std::string_view line = whole ? rest.substr(0, end) : rest;
        rest = whole ? rest.substr(end + 1) : std::string_view();
        auto decoded = whole ? DecodeLine(line) : std::nullopt;
        if (!decoded) {
            ++damagedLines;
            continue;
        }
        entries[decoded->first] = std::move(decoded->second);
    }
    return true;
}

bool CloudFolder::Read(CloudEntries& entries, std::string& error) const {
    entries.clear();
    const fs::path path = filePath();
    std::vector<std::uint8_t> bytes;
    std::string reason;
    switch (engine::RegularFile::ReadAll(path, bytes, reason)) {
        case engine::RegularFile::Status::Read:
            break;
        case engine::RegularFile::Status::Missing:
            return true;
        default:
            error = "cannot read '" + path.string() + "': " + reason;
            engine::Log::Write(engine::LogLevel::Error, "CloudFolder: " + error);
            return false;
    }
    const std::string text(bytes.begin(), bytes.end());
    std::error_code ec;
    int damaged = 0;
    const fs::path aside = m_folder / DAMAGED_FILE_NAME;
    if (!Decode(text, entries, damaged)) {
        // Kept aside rather than deleted, so the damaged data can still be looked at.
        fs::rename(path, aside, ec);
        error = "the cloud save '" + path.string() + "' is damaged and was set aside";
        engine::Log::Write(engine::LogLevel::Error, "CloudFolder: " + error);
        return false;
    }
    if (damaged > 0) {
        fs::copy_file(path, aside, fs::copy_options::overwrite_existing, ec);
        engine::Log::Write(engine::LogLevel::Error, "CloudFolder: " + std::to_string(damaged) + " damaged entr" +
                                                        (damaged == 1 ? "y" : "ies") + " of '" + path.string() +
                                                        "' left out; a copy is kept as '" + aside.string() + "'");
    }
    return true;
}

bool CloudFolder::Write(const CloudEntries& entries, std::string& error) const {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec) {
        error = "cannot create the cloud folder '" + m_folder.string() + "': " + ec.message();
        return false;
    }
    return engine::AtomicFile::Replace(filePath(), Encode(entries), error, true);
}

}  // namespace services

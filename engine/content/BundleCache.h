#pragma once
// The bundle cache in the player's data folder: one file per (address, content hash), named by the hex
// digest of both, so no downloaded name ever becomes a path. Only bytes whose digest is the content
// hash are stored or given back; a stored file that no longer matches is removed.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/content/Hash128.h"

namespace engine {

class BundleCache {
public:
    // The cache in <player's data folder>/BundleCache.
    BundleCache();
    explicit BundleCache(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    const std::filesystem::path& folder() const { return m_folder; }
    // Creates the folder when missing; true once it is there.
    bool ready() const;

    std::filesystem::path PathOf(const std::string& url, const Hash128& hash) const;
    bool IsVersionCached(const std::string& url, const Hash128& hash) const;
    // The stored bytes; none when missing, unreadable or no longer matching the hash (then removed).
    std::optional<std::vector<std::uint8_t>> Load(const std::string& url, const Hash128& hash) const;
    // Stores the bytes whole (never a partly written file); false with `error` set when their digest is
    // not `hash` or the write fails.
    bool Store(const std::string& url, const Hash128& hash, std::span<const std::uint8_t> bytes,
               std::string& error) const;
    // Removes every stored bundle.
    void ClearCache() const;

private:
    std::filesystem::path m_folder;
};

}  // namespace engine

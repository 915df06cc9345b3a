/*
 * Keeps downloaded bundles as files whose names derive from address and content hash, and proves
 * the content by its digest both when storing and when loading. No index is kept: the folder is
 * the only state, and PathOf links the methods by giving the same path for the same pair.
 */
#include "engine/content/BundleCache.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Application.h"
#include "engine/io/AtomicFile.h"

namespace engine {

BundleCache::BundleCache()
    : m_folder(std::filesystem::path(Application::persistentDataPath()) / "BundleCache") {}

bool BundleCache::ready() const {
    // create_directories returns false for a folder that already exists, so the answer comes from
    // is_directory instead.
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    return std::filesystem::is_directory(m_folder, ec);
}

std::filesystem::path BundleCache::PathOf(const std::string& url, const Hash128& hash) const {
    // A new hash for the same address gives another file name, so versions sit side by side until
    // ClearCache.
    return m_folder / (Hash128::Compute(url + "\n" + hash.ToString()).ToString() + ".bundle");
}

// Checks only that the file exists; Load can still return none if its digest no longer matches.
bool BundleCache::IsVersionCached(const std::string& url, const Hash128& hash) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(url, hash), ec);
}

std::optional<std::vector<std::uint8_t>> BundleCache::Load(const std::string& url,
                                                           const Hash128& hash) const {
    const std::filesystem::path path = PathOf(url, hash);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.bad() && Hash128::Compute(bytes) == hash) return bytes;
    std::filesystem::remove(path, ec);
    return std::nullopt;
}

bool BundleCache::Store(const std::string& url, const Hash128& hash, std::span<const std::uint8_t> bytes,
                        std::string& error) const {
    // Checked before the disk is touched, so wrong bytes cannot replace a good copy.
    if (Hash128::Compute(bytes) != hash) {
        error = "digest mismatch";
        return false;
    }
    if (!ready()) {
        error = "no cache folder " + m_folder.string();
        return false;
    }
    return AtomicFile::Replace(PathOf(url, hash), bytes, error, true);
}

void BundleCache::ClearCache() const {
    std::error_code ec;
    // A missing folder sets `ec` and gives an empty range, so nothing happens. Files with other
    // extensions stay.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec))
        if (entry.path().extension() == ".bundle") std::filesystem::remove(entry.path(), ec);
}

}  // namespace engine

#pragma once
// The file format of a bundle: a standard tar archive of named entries (read and written with
// libarchive). Writing is reproducible, so the same entries always give the same bytes and digest;
// reading checks every entry name and caps the entries' count and sizes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class BundleArchive {
public:
    using Entries = std::map<std::string, std::vector<std::uint8_t>>;

    struct Limits {
        std::size_t maxEntries = 10000;
        // The sum of the entries' sizes once unpacked.
        std::size_t maxTotalBytes = 256u * 1024u * 1024u;
    };

    // The archive of `entries` in name order; none with `error` set for an unsafe entry name.
    static std::optional<std::vector<std::uint8_t>> Write(const Entries& entries, std::string& error);
    // The entries of an archive; none with `error` set when the bytes are no archive, an entry's name is
    // unsafe or repeated, an entry is not a regular file, or a limit is passed.
    static std::optional<Entries> Read(std::span<const std::uint8_t> bytes, std::string& error,
                                       const Limits& limits);
    static std::optional<Entries> Read(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine

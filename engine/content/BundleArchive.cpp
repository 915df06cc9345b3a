#include "engine/content/BundleArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

#include "engine/content/ContentName.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

using ReadHandle = std::unique_ptr<archive, decltype(&archive_read_free)>;
using WriteHandle = std::unique_ptr<archive, decltype(&archive_write_free)>;
using EntryHandle = std::unique_ptr<archive_entry, decltype(&archive_entry_free)>;

std::string ArchiveError(archive* a, const char* what) {
    const char* text = archive_error_string(a);
    return std::string(what) + ": " + (text ? text : "unknown archive error");
}

// Growing output buffer for libarchive's writer.
la_ssize_t WriteToVector(archive*, void* client, const void* buffer, size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(client);
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    out->insert(out->end(), bytes, bytes + length);
    return static_cast<la_ssize_t>(length);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> BundleArchive::Write(const Entries& entries, std::string& error) {
    for (const auto& [name, bytes] : entries) {
        if (!ContentName::IsSafe(name) || !Utf8::IsValid(name)) {
            error = "unsafe entry name '" + name + "'";
            return std::nullopt;
        }
    }
    std::vector<std::uint8_t> out;
    WriteHandle writer(archive_write_new(), &archive_write_free);
    if (!writer || archive_write_set_format_pax_restricted(writer.get()) != ARCHIVE_OK ||
        // Names are UTF-8 whatever the locale: stored as their bytes, never converted through the locale.
        archive_write_set_format_option(writer.get(), "pax", "hdrcharset", "BINARY") != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(writer.get(), 1) != ARCHIVE_OK ||
        archive_write_open2(writer.get(), &out, nullptr, &WriteToVector, nullptr, nullptr) != ARCHIVE_OK) {
        error = writer ? ArchiveError(writer.get(), "cannot start the archive") : "cannot start the archive";
        return std::nullopt;
    }
    for (const auto& [name, bytes] : entries) {
        EntryHandle entry(archive_entry_new(), &archive_entry_free);
        archive_entry_set_pathname(entry.get(), name.c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(bytes.size()));
        // Fixed times and owners keep the bytes, and so the digest, the same for the same entries.
        archive_entry_set_mtime(entry.get(), 0, 0);
        archive_entry_set_uid(entry.get(), 0);
        archive_entry_set_gid(entry.get(), 0);
        if (archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK ||
            (!bytes.empty() && archive_write_data(writer.get(), bytes.data(), bytes.size()) !=
                                   static_cast<la_ssize_t>(bytes.size()))) {
            error = ArchiveError(writer.get(), "cannot write an entry");
            return std::nullopt;
        }
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK) {
        error = ArchiveError(writer.get(), "cannot finish the archive");
        return std::nullopt;
    }
    return out;
}

std::optional<BundleArchive::Entries> BundleArchive::Read(std::span<const std::uint8_t> bytes,
                                                          std::string& error) {
    return Read(bytes, error, Limits{});
}

std::optional<BundleArchive::Entries> BundleArchive::Read(std::span<const std::uint8_t> bytes,
                                                          std::string& error, const Limits& limits) {
    ReadHandle reader(archive_read_new(), &archive_read_free);
    if (!reader) {
        error = "cannot start reading the archive";
        return std::nullopt;
    }
    archive_read_support_format_tar(reader.get());
    archive_read_support_filter_gzip(reader.get());
    if (archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
        error = ArchiveError(reader.get(), "not a bundle archive");
        return std::nullopt;
    }
    Entries entries;
    std::size_t total = 0;
    archive_entry* entry = nullptr;
    while (true) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK) {
            error = ArchiveError(reader.get(), "damaged bundle archive");
            return std::nullopt;
        }
        const char* path = archive_entry_pathname(entry);
        const std::string name = path ? path : "";
        if (!ContentName::IsSafe(name) || !Utf8::IsValid(name)) {
            error = "unsafe entry name '" + name + "'";
            return std::nullopt;
        }
        if (archive_entry_filetype(entry) != AE_IFREG) {
            error = "entry '" + name + "' is not a file";
            return std::nullopt;
        }
        if (entries.size() >= limits.maxEntries) {
            error = "too many entries";
            return std::nullopt;
        }
        if (entries.count(name)) {
            error = "entry '" + name + "' repeats";
            return std::nullopt;
        }
        const la_int64_t size = archive_entry_size(entry);
        if (size < 0 || static_cast<std::uint64_t>(size) > limits.maxTotalBytes - total) {
            error = "entries too large";
            return std::nullopt;
        }
        std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
        std::size_t read = 0;
        while (read < data.size()) {
            const la_ssize_t n = archive_read_data(reader.get(), data.data() + read, data.size() - read);
            if (n <= 0) {
                error = ArchiveError(reader.get(), "damaged bundle archive");
                return std::nullopt;
            }
            read += static_cast<std::size_t>(n);
        }
        total += data.size();
        entries.emplace(name, std::move(data));
    }
    return entries;
}

}  // namespace engine

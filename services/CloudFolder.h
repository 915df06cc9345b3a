#pragma once
// The stored form of the local cloud: one file of the data set in the cloud folder, replaced atomically
// (temporary file, flush, sync, rename). A text file: a header line, then one line per key
//   Base64(key) TAB kind TAB rule TAB write-time ticks TAB Base64(value bytes) TAB CRC-32 (8 hex digits)
// where the checksum covers the line before its last tab. A damaged line costs only its own key; a file
// whose header is damaged is set aside whole. Damaged files are kept aside for a look, never fatal.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "services/CloudEntry.h"

namespace services {

class CloudFolder {
public:
    static constexpr const char* FILE_NAME = "cloud.dat";
    static constexpr const char* DAMAGED_FILE_NAME = "cloud.dat.damaged";
    static constexpr std::string_view HEADER = "gostop-cloud 1";

    explicit CloudFolder(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path filePath() const { return m_folder / FILE_NAME; }

    // The stored entries; no file (no folder, or a file where the folder should be) is an empty cloud.
    // False, with the reason in `error`, when the file cannot be read or its header is damaged (the file
    // is then moved aside). Damaged lines are left out, each with a log line, and a copy of the file is
    // kept aside.
    bool Read(CloudEntries& entries, std::string& error) const;
    // Replaces the file with `entries`; false, with the reason, when it could not be written (the file
    // stays as it was).
    bool Write(const CloudEntries& entries, std::string& error) const;

    // The file text of `entries`, and its reverse: false for a damaged header; `damagedLines` counts the
    // lines left out.
    static std::string Encode(const CloudEntries& entries);
    static bool Decode(std::string_view text, CloudEntries& entries, int& damagedLines);

    // Held around a read-merge-write of a save, so that two services of this process on one folder
    // (two devices in a test) do not interleave.
    static std::mutex& FolderLock();

private:
    std::filesystem::path m_folder;
};

}  // namespace services

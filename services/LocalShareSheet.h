#pragma once
// The share sheet of this machine: a text goes to the clipboard (through the desktop bridge, where there
// is one) and every share is appended to the share log in the player's data folder, one line each:
// "text<TAB>mime type<TAB>subject<TAB>body" or "image<TAB>path", tabs and line breaks of the values
// written as \t and \n.
#include <filesystem>
#include <mutex>

#include "services/IShareSheet.h"

namespace services {

class LocalShareSheet : public IShareSheet {
public:
    // The log of the settings in the player's data folder.
    static std::filesystem::path DefaultLogFile();

    explicit LocalShareSheet(std::filesystem::path logFile = DefaultLogFile());

    void ShareText(const TextShare& share) override;
    void ShareImage(const std::string& path) override;

    const std::filesystem::path& logFile() const { return m_logFile; }

private:
    void Append(const std::string& line);

    std::filesystem::path m_logFile;
    std::mutex m_mutex;
};

}  // namespace services

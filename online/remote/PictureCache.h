#pragma once
// A folder of downloaded pictures in the player's data folder, one file per plain name holding the
// bytes as they came, with the version of each file kept in the plain preference store under the
// file's name. A name that is not plain (empty, too long, a separator, NUL or another control
// character, "." or "..") is never read or written. Main thread only.
#include <filesystem>
#include <memory>
#include <string>

#include "online/remote/RemotePicture.h"

namespace Zendra {

class PictureCache {
public:
    static constexpr std::size_t MAX_NAME_LENGTH = 128;

    // `folder`: the folder's name in the player's data folder; `owner`: who caches, for log lines.
    PictureCache(std::string folder, std::string owner);

    static bool IsPlainName(const std::string& name);

    std::filesystem::path folderPath() const;
    std::filesystem::path filePath(const std::string& name) const;
    // The version stored for the file `name`; -1 when none.
    static int StoredVersion(const std::string& name);

    // The cached picture when the stored version of `name` is `version` and its file decodes; none
    // otherwise (a missing folder or file, an unreadable or damaged file is logged).
    std::shared_ptr<const RemotePicture> Load(const std::string& name, int version) const;
    // Writes the picture's bytes as the file `name` and then stores `version` for it; nothing when that
    // version is stored already or the name is not plain. A failed write is logged and stores nothing.
    bool Save(const std::string& name, int version, const RemotePicture& picture) const;

private:
    std::string m_folder;
    std::string m_owner;
};

}  // namespace Zendra

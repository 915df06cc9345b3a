/*
 * Keeps pictures on disk under a version number, so that a picture is read back only for the
 * version asked for. Load compares the stored number first, then reads the file under the size cap
 * and hands the bytes to RemotePicture::Decode. Save goes the other way, writing the file first
 * and the number last.
 */
#include "online/remote/PictureCache.h"

#include <algorithm>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "core/log/DebugEmpty.h"
#include "engine/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/RegularFile.h"
#include "online/remote/RemoteContentSettings.h"

namespace Zendra {

PictureCache::PictureCache(std::string folder, std::string owner)
    : m_folder(std::move(folder)), m_owner(std::move(owner)) {}

bool PictureCache::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > MAX_NAME_LENGTH || name == "." || name == "..") return false;
    // Taking unsigned char keeps bytes of 0x80 and above, as in UTF-8 names, from turning negative
    // and counting as control characters.
    return std::none_of(name.begin(), name.end(), [](unsigned char c) {
        return c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':';
    });
}

std::filesystem::path PictureCache::folderPath() const {
    return std::filesystem::path(engine::Application::persistentDataPath()) / m_folder;
}

std::filesystem::path PictureCache::filePath(const std::string& name) const {
    return folderPath() / name;
}

int PictureCache::StoredVersion(const std::string& name) {
    // A name without an entry gives -1, so a Load for version 3 stops before it touches the disk.
    return engine::PlayerPrefs::GetInt(name, -1);
}

std::shared_ptr<const RemotePicture> PictureCache::Load(const std::string& name, int version) const {
    if (!IsPlainName(name) || StoredVersion(name) != version) return nullptr;
    std::error_code ec;
    if (!std::filesystem::is_directory(folderPath(), ec)) {
        Debug::LogFormat("{0}: no picture folder '{1}'", m_owner, folderPath().string());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    const auto status = engine::RegularFile::ReadAll(filePath(name), bytes, error,
                                                     RemoteContentSettings::Get().maxPictureBytes);
    if (status != engine::RegularFile::Status::Read) {
        Debug::LogFormat("{0}: the cached picture '{1}' is not read: {2}", m_owner, filePath(name).string(),
                         error);
        return nullptr;
    }
    std::shared_ptr<const RemotePicture> picture = RemotePicture::Decode(std::move(bytes), &error);
    if (!picture)
        Debug::LogErrorFormat("{0}: the cached picture '{1}' does not decode: {2}", m_owner,
                              filePath(name).string(), error);
    return picture;
}

bool PictureCache::Save(const std::string& name, int version, const RemotePicture& picture) const {
    if (picture.bytes().empty() || !IsPlainName(name) || StoredVersion(name) == version) return false;
    std::error_code ec;
    // A folder that exists already is no error, so ec decides here and not the returned bool. A
    // set ec fills error, which skips Replace and leads to the log line below.
    std::filesystem::create_directories(folderPath(), ec);
    std::string error = ec ? ec.message() : std::string();
    if (error.empty() && engine::AtomicFile::Replace(filePath(name), std::span(picture.bytes()), error)) {
        // Stored only after Replace succeeded: a failed write leaves the old number, so the next
        // Save of this version tries again.
        engine::PlayerPrefs::SetInt(name, version);
        return true;
    }
    Debug::LogErrorFormat("{0}.SaveImage({1}) is failed! path = {2}, error = {3}", m_owner, name,
                          filePath(name).string(), error);
    return false;
}

}  // namespace Zendra

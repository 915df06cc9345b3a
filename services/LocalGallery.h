#pragma once
// The gallery of this machine: PNG files in a subfolder (the settings' name) of the user's pictures
// folder: $XDG_PICTURES_DIR, else the one named in the XDG user-dirs file, else ~/Pictures. Written
// through the desktop bridge; without one nothing is saved.
#include <filesystem>

#include "services/IGallery.h"

namespace services {

class LocalGallery : public IGallery {
public:
    // The user's pictures folder with the settings' subfolder.
    static std::filesystem::path DefaultFolder();

    explicit LocalGallery(std::filesystem::path folder = DefaultFolder());

    std::string SaveImage(const engine::FramePicture& picture, const std::string& title,
                          const std::string& description) override;

    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

}  // namespace services

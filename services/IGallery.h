#pragma once
// The platform's picture gallery: a picture saved under a title, the saved file's place given back.
#include <memory>
#include <string>

#include "engine/device/DesktopBridge.h"

namespace services {

class IGallery {
public:
    virtual ~IGallery() = default;

    // The saved picture's path; "" when the gallery refused (logged).
    virtual std::string SaveImage(const engine::FramePicture& picture, const std::string& title,
                                  const std::string& description) = 0;

    // The installed gallery; the local one (the user's pictures folder) when none was installed.
    static std::shared_ptr<IGallery> DefaultInstance();
    static void SetDefaultInstance(std::shared_ptr<IGallery> gallery);
};

}  // namespace services

#pragma once
// The desktop bridge through SDL: the system clipboard and URL opener, the renderer's current frame, the
// sprite book for shown pictures and PNG files through the image library.
#include <map>
#include <memory>

#include "engine/device/DesktopBridge.h"

namespace engine {

class Renderer;

class SdlDesktopBridge : public DesktopBridge {
public:
    // Captures and shows pictures on `renderer`, which must outlive the bridge.
    explicit SdlDesktopBridge(Renderer& renderer);

    bool SetClipboardText(const std::string& text, std::string* error = nullptr) override;
    bool OpenUrl(const std::string& url, std::string* error = nullptr) override;
    std::optional<FramePicture> CaptureFrame() override;
    void ShowPicture(const std::string& spriteName, const FramePicture& picture) override;
    bool SavePng(const FramePicture& picture, const std::filesystem::path& file,
                 std::string* error = nullptr) override;
    std::optional<FramePicture> LoadPng(const std::filesystem::path& file,
                                        std::string* error = nullptr) override;

private:
    Renderer& m_renderer;
    // The pictures shown, by sprite name, shared with the sprite book's painters.
    std::map<std::string, std::shared_ptr<FramePicture>> m_pictures;
};

}  // namespace engine

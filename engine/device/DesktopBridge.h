#pragma once
// What the desktop itself offers the services above the engine: the clipboard, opening a link in the
// system's browser, the picture of the current frame and PNG files. The drawing library installs its form
// when it opens a window or an offscreen frame; without one every call fails, so the services report a
// failure instead of touching the system. Install and look up from the main thread.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A frame's picture: RGBA bytes, rows from the top.
struct FramePicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool isEmpty() const { return width <= 0 || height <= 0; }
};

class DesktopBridge {
public:
    virtual ~DesktopBridge() = default;

    // False, with the reason in `error`, when the system refused.
    virtual bool SetClipboardText(const std::string& text, std::string* error = nullptr) = 0;
    virtual bool OpenUrl(const std::string& url, std::string* error = nullptr) = 0;

    // The frame drawn last; none without a frame.
    virtual std::optional<FramePicture> CaptureFrame() = 0;
    // Makes `picture` drawable as the sprite `spriteName` (replacing what the name drew before).
    virtual void ShowPicture(const std::string& spriteName, const FramePicture& picture) = 0;

    virtual bool SavePng(const FramePicture& picture, const std::filesystem::path& file,
                         std::string* error = nullptr) = 0;
    virtual std::optional<FramePicture> LoadPng(const std::filesystem::path& file,
                                                std::string* error = nullptr) = 0;

    // The installed bridge, or none.
    static DesktopBridge* Installed();
    // Installs `bridge` (null: none); the caller keeps it alive while installed.
    static void Install(DesktopBridge* bridge);
};

}  // namespace engine

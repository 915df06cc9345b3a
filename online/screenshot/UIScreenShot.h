#pragma once
// The player's picture of the screen: the chosen objects are hidden, the renderer's next frame is taken
// as the capture, and the picture is shown in a view with Save (into the gallery), Share (a PNG in the
// player's data folder handed to the share sheet) and Cancel. Only the share files this component wrote
// ("*_screenshot.png" in the data folder) are deleted when the view opens again; other pictures stay.
// Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/events/EventEx.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/device/DesktopBridge.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Zendra {

// The view's widgets and the small steps on them; each may be missing.
struct UIHndScreenShot {
    engine::Ref<engine::Entity> m_objScreenShot;
    engine::Ref<engine::Image> m_imgScreenShot;
    engine::Ref<engine::Image> m_imgFrame;
    engine::Vector2 m_pivot{0.5f, 0.5f};
    float m_fFrameSize = 1;
    engine::Ref<engine::RectTransform> m_transBG;
    engine::Ref<engine::Button> m_btnSave;
    engine::Ref<engine::Button> m_btnShare;
    engine::Ref<engine::Button> m_btnCancel;
    std::vector<engine::Ref<engine::Entity>> m_arrHideObjects;

    bool isOpenedScreenShot() const { return m_objScreenShot && m_objScreenShot->activeSelf(); }
    void ShowScreenShot(bool bShow);
    void ShowHideObjects(bool bShow);
    void ShowSaveButton(bool bShow);
    // Shows `picture` on the view's image (drawn as the sprite CAPTURE_SPRITE).
    void SetCaptureImage(const engine::FramePicture* picture);
    void OpenScreenShot(const engine::FramePicture* picture);
    void Initialize(engine::SceneAction<> onSave, engine::SceneAction<> onShare,
                    engine::SceneAction<> onCancel);
};

class UIScreenShot : public engine::Component {
public:
    static constexpr const char* CAPTURE_SPRITE = "UIScreenShot.Capture";
    // The end of every file name this component writes.
    static constexpr const char* SAVE_SUFFIX = "_screenshot";
    static constexpr const char* SHARE_FILE_SUFFIX = "_screenshot.png";
    // Seconds of game time a share waits for its file, checked every SHARE_CHECK_SECONDS.
    static constexpr double SHARE_WAIT_SECONDS = 3.0;
    static constexpr double SHARE_CHECK_SECONDS = 0.05;

    UIHndScreenShot m_uiHandle;

    const engine::FramePicture* capture() const { return m_texCapture ? &*m_texCapture : nullptr; }
    bool isCapturing() const { return m_bCapturing; }

    void ToggleScreenShot();
    void OpenScreenShot();
    void CaptureScreenShot(EventEx::On<> onComplete);
    void ClearScreenShot();
    // Deletes the share files this component wrote in `folder` (the data folder by default): names ending
    // in SHARE_FILE_SUFFIX, directly inside; gives how many went.
    static int ClearSavedScreenShots(const std::filesystem::path& folder = {});
    static bool IsOwnScreenShot(const std::filesystem::path& file);

    void OnClickSave();
    void OnClickShare();
    void OnClickCancel();

    // The gallery's path of the saved capture; "" without a capture or when the gallery refused.
    std::string SaveScreenShotToGallery();
    // The written share file; "" without a capture or when it cannot be written.
    std::string SaveScreenShot();
    static std::string GetSavePath();
    // The local time as "yyyy-MM-dd_HH-mm-ss" and SAVE_SUFFIX.
    static std::string GetSaveName();
    static void ShareImage(const std::string& path);

protected:
    void Start() override;

private:
    engine::Routine CoCaptureScreen(EventEx::On<> onComplete);
    engine::Routine DelayedShare_Image(std::string path);
    void Close();

    std::optional<engine::FramePicture> m_texCapture;
    engine::RoutineHandle m_coCapture;
    bool m_bCapturing = false;
};

}  // namespace Zendra

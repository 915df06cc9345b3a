/*
 * Takes a picture of the screen, shows it in a view and saves or shares it from there.
 * OpenScreenShot hides the chosen objects and starts CoCaptureScreen, which takes the frame one
 * step later and then calls back to open the view. The picture lives in m_texCapture from that
 * moment until Close or the next capture drops it. Save and Share therefore use it before they
 * call Close.
 */
#include "online/screenshot/UIScreenShot.h"

#include <system_error>
#include <utility>

#include "core/log/DebugEmpty.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/time/DateTime.h"
#include "services/IGallery.h"
#include "services/IShareSheet.h"

namespace Zendra {

void UIHndScreenShot::ShowScreenShot(bool bShow) {
    if (engine::Entity* root = m_objScreenShot.get()) root->SetActive(bShow);
}

void UIHndScreenShot::ShowHideObjects(bool bShow) {
    for (const engine::Ref<engine::Entity>& object : m_arrHideObjects)
        if (engine::Entity* entity = object.get()) entity->SetActive(bShow);
}

void UIHndScreenShot::ShowSaveButton(bool bShow) {
    if (engine::Button* button = m_btnSave.get()) button->entity()->SetActive(bShow);
}

void UIHndScreenShot::SetCaptureImage(const engine::FramePicture* picture) {
    // With no picture the image keeps the sprite it had, although OpenScreenShot still opens the
    // view around it.
    if (!picture) return;
    if (engine::Image* image = m_imgScreenShot.get()) {
        // The pixels are registered under the sprite name before the image is told to use that
        // name.
        if (engine::DesktopBridge* bridge = engine::DesktopBridge::Installed())
            bridge->ShowPicture(UIScreenShot::CAPTURE_SPRITE, *picture);
        image->setSprite(UIScreenShot::CAPTURE_SPRITE);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(image->entity()->transform()))
            rect->setPivot(m_pivot);
    }
    if (m_imgFrame && m_transBG) {
        // The frame follows the background's size: a sizeDelta of 800 by 600 with m_fFrameSize 1.5
        // gives 1200 by 900.
        if (auto* frame = dynamic_cast<engine::RectTransform*>(m_imgFrame->entity()->transform()))
            frame->setSizeDelta(m_transBG->sizeDelta() * m_fFrameSize);
    }
}

void UIHndScreenShot::OpenScreenShot(const engine::FramePicture* picture) {
    ShowScreenShot(true);
    SetCaptureImage(picture);
    // Undoes the hiding done by UIScreenShot::OpenScreenShot. The frame is already taken, so the
    // objects cannot get into the picture.
    ShowHideObjects(true);
}

void UIHndScreenShot::Initialize(engine::SceneAction<> onSave, engine::SceneAction<> onShare,
                                 engine::SceneAction<> onCancel) {
    const auto bind = [](const engine::Ref<engine::Button>& button, engine::SceneAction<> action) {
        if (engine::Button* found = button.get()) {
            // Clearing first means that a second Initialize replaces the action instead of running
            // it twice per click. It also drops listeners that others added to these buttons.
            found->onClick().RemoveAllListeners();
            found->onClick().AddListener(std::move(action));
        }
    };
    bind(m_btnSave, std::move(onSave));
    bind(m_btnShare, std::move(onShare));
    bind(m_btnCancel, std::move(onCancel));
}

void UIScreenShot::Start() {
    m_uiHandle.Initialize(engine::SceneAction<>::Member(this, &UIScreenShot::OnClickSave),
                          engine::SceneAction<>::Member(this, &UIScreenShot::OnClickShare),
                          engine::SceneAction<>::Member(this, &UIScreenShot::OnClickCancel));
}

void UIScreenShot::ToggleScreenShot() {
    // The view counts as closed while a capture is still running, so a toggle at that time starts
    // the capture again. Closing here only hides the view and leaves m_texCapture in place.
    if (m_uiHandle.isOpenedScreenShot())
        m_uiHandle.ShowScreenShot(false);
    else
        OpenScreenShot();
}

void UIScreenShot::OpenScreenShot() {
    m_uiHandle.ShowHideObjects(false);
    // The callback runs in a later step, when this component may be gone, so it holds a Ref and
    // checks it instead of keeping a bare this.
    CaptureScreenShot(EventEx::On<>([self = engine::Ref<UIScreenShot>(this)] {
        if (UIScreenShot* shot = self.get()) shot->m_uiHandle.OpenScreenShot(shot->capture());
    }));
    // The files of earlier shares stay on disk until this point. The new capture has no file yet,
    // so none of its own can be deleted.
    ClearSavedScreenShots();
}

void UIScreenShot::CaptureScreenShot(EventEx::On<> onComplete) {
    // One capture runs at a time. The stopped routine does not reach its onComplete, so only the
    // latest caller is answered.
    if (m_bCapturing) StopCoroutine(m_coCapture);
    m_bCapturing = true;
    m_coCapture = StartCoroutine(CoCaptureScreen(std::move(onComplete)));
}

engine::Routine UIScreenShot::CoCaptureScreen(EventEx::On<> onComplete) {
    // Dropping the old picture first makes an empty m_texCapture mean that this capture failed,
    // not that an older one is still there.
    ClearScreenShot();
    // The frame drawn after this one is the first without the hidden objects.
    co_yield nullptr;
    if (engine::DesktopBridge* bridge = engine::DesktopBridge::Installed())
        if (std::optional<engine::FramePicture> frame = bridge->CaptureFrame())
            m_texCapture = std::move(frame);
    if (!m_texCapture) Debug::LogWarning("UIScreenShot - no frame to capture (nothing draws the screen)");
    // Reset before the callback, so that a callback which starts another capture does not stop the
    // routine it is called from. onComplete runs without a frame too, which is what brings the
    // hidden objects back.
    m_bCapturing = false;
    onComplete();
}

void UIScreenShot::ClearScreenShot() {
    m_texCapture.reset();
}

bool UIScreenShot::IsOwnScreenShot(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string suffix = SHARE_FILE_SUFFIX;
    // The strict comparison asks for at least one character before the suffix: "a_screenshot.png"
    // matches, "_screenshot.png" alone does not.
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int UIScreenShot::ClearSavedScreenShots(const std::filesystem::path& folder) {
    const std::filesystem::path where =
        folder.empty() ? std::filesystem::path(engine::Application::persistentDataPath()) : folder;
    std::error_code error;
    // Names are collected first and deleted afterwards, because it is unspecified whether a
    // directory iterator notices changes made during the walk. If the folder cannot be opened the
    // loop is empty and the result is 0.
    std::vector<std::filesystem::path> own;
    for (const auto& entry : std::filesystem::directory_iterator(where, error))
        if (entry.is_regular_file(error) && IsOwnScreenShot(entry.path())) own.push_back(entry.path());
    int removed = 0;
    for (const std::filesystem::path& file : own) {
        if (std::filesystem::remove(file, error))
            ++removed;
        else
            Debug::LogWarning("UIScreenShot - cannot delete '" + file.string() + "': " + error.message());
    }
    return removed;
}

void UIScreenShot::Close() {
    ClearScreenShot();
    m_uiHandle.ShowScreenShot(false);
}

void UIScreenShot::OnClickCancel() {
    Close();
}

void UIScreenShot::OnClickSave() {
    // Saving has to come before Close, which drops the capture.
    SaveScreenShotToGallery();
    Close();
}

std::string UIScreenShot::SaveScreenShotToGallery() {
    if (!m_texCapture) return "";
    return services::IGallery::DefaultInstance()->SaveImage(*m_texCapture, GetSaveName(), "screenshot");
}

void UIScreenShot::OnClickShare() {
    // Noted beforehand because an empty path has two meanings: with nothing captured the view just
    // closes, while with a capture it means a failed write.
    const bool bCaptured = m_texCapture.has_value();
    const std::string path = SaveScreenShot();
    // A share file that could not be written keeps the capture and the view.
    if (bCaptured && path.empty()) return;
    if (!path.empty()) StartCoroutine(DelayedShare_Image(path));
    Close();
}

std::string UIScreenShot::SaveScreenShot() {
    if (!m_texCapture) return "";
    engine::DesktopBridge* bridge = engine::DesktopBridge::Installed();
    const std::string path = GetSavePath();
    // Preset for the case without a bridge, where SavePng is not called and would leave the log
    // line without a reason.
    std::string error = "no desktop bridge";
    if (!bridge || !bridge->SavePng(*m_texCapture, path, &error)) {
        Debug::LogError("UIScreenShot - cannot write '" + path + "': " + error);
        return "";
    }
    return path;
}

std::string UIScreenShot::GetSavePath() {
    // The path ends in SHARE_FILE_SUFFIX, which IsOwnScreenShot looks for when old files are
    // cleared.
    return engine::Application::persistentDataPath() + "/" + GetSaveName() + SHARE_FILE_SUFFIX;
}

std::string UIScreenShot::GetSaveName() {
    return engine::DateTime(engine::Time::localNowTicks(), engine::DateTimeKind::Local)
               .ToString("yyyy-MM-dd_HH-mm-ss") +
           SAVE_SUFFIX;
}

// The path is taken by value because the routine outlives the call in OnClickShare that started
// it.
engine::Routine UIScreenShot::DelayedShare_Image(std::string path) {
    const double end = engine::Time::timeAsDouble() + SHARE_WAIT_SECONDS;
    while (true) {
        std::error_code error;
        if (std::filesystem::exists(path, error)) {
            ShareImage(path);
            co_return;
        }
        // Tested after the file check, so a file that appears during the last wait is still
        // shared. With 3 seconds and steps of 0.05 that makes about 60 checks, after which the
        // share is dropped without a log line.
        if (engine::Time::timeAsDouble() > end) co_return;
        co_yield engine::WaitForSeconds{static_cast<float>(SHARE_CHECK_SECONDS)};
    }
}

void UIScreenShot::ShareImage(const std::string& path) {
    services::IShareSheet::DefaultInstance()->ShareImage(path);
}

}  // namespace Zendra

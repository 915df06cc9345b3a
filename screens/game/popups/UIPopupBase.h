#pragma once
// The game's own popups: a root shown and hidden with an open and a close clip (no pause, no request, no
// close callback), the notice with its OK continuation, the question with its no continuation and the
// notice with a money line. Each continuation holds the latest open's one callback until the next open.
#include <cstdint>
#include <string>

#include "core/behaviours/CachedBehaviour.h"
#include "core/events/EventEx.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Label.h"
#include "shell/sound/SoundObject.h"

namespace Moonfield {

class UIPopupBase : public Zendra::CachedBehaviour {
public:
    using Clip = engine::AudioSource::Clip;

    // Scene data; all optional. Without a root the popup's own entity is shown and hidden.
    std::string m_szName;
    engine::Ref<engine::Entity> m_objRoot;
    engine::Ref<Zendra::SoundObject> m_soundObject;
    Clip m_audioOpen;
    Clip m_audioClose;

    const std::string& popupName() const { return m_szName; }
    bool isOpend() const { return m_objRoot && m_objRoot->activeSelf(); }

    // Shows the root and plays the open clip, also when already shown.
    virtual void Open();
    // Hides the root and plays the close clip, also when already hidden.
    virtual void Close();

protected:
    void Awake() override;

private:
    void Play(const Clip& clip);
};

class UIPopupOk : public UIPopupBase {
public:
    engine::Ref<engine::Label> m_txtTitle;
    engine::Ref<engine::Label> m_txtMessage;

    using UIPopupBase::Open;
    // An empty title or message keeps the text shown before; the continuation replaces the stored one.
    void Open(const std::string& szTitle, const std::string& szMessage, const Zendra::EventEx::On<>& onClick);
    // Closes, then runs the stored continuation (which stays stored).
    void OnClickOk();

protected:
    Zendra::EventEx::Type<> m_onClick;
};

class UIPopupYesNo : public UIPopupOk {
public:
    using UIPopupOk::Open;
    void Open(const std::string& szTitle, const std::string& szMessage,
              const Zendra::EventEx::On<>& onClickYes, const Zendra::EventEx::On<>& onClickNo);
    void OnClickNo();

private:
    Zendra::EventEx::Type<> m_onClickNo;
};

class UIPopupOkMoney : public UIPopupOk {
public:
    engine::Ref<engine::Label> m_txtMoney;

    using UIPopupOk::Open;
    // The money line shows the signed amount ("+7000냥", "-70냥", "0냥").
    void Open(const std::string& szTitle, const std::string& szMessage, const Zendra::EventEx::On<>& onClick,
              std::int64_t iMoney);
};

}  // namespace Moonfield

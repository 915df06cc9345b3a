#pragma once
// The framework's modal popup: shows and hides a root entity, plays an open and a close sound, may hold
// the game clock paused while open (one pause at most, given back when it closes or is destroyed) and
// runs its close callback once, after the popup is hidden and the clock released. Main thread only.
#include <string>

#include "core/behaviours/CachedBehaviour.h"
#include "core/events/EventEx.h"
#include "core/time/TimeManager.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "shell/sound/SoundObject.h"

namespace Zendra {

class UIPopupBase : public CachedBehaviour {
public:
    using Clip = engine::AudioSource::Clip;

    // Scene data.
    std::string m_szName;
    // Shown and hidden; the popup's own entity when none is set by the time it wakes.
    engine::Ref<engine::Entity> m_objRoot;
    engine::Ref<SoundObject> m_soundObject;
    // Delays the popup's own clips when they go through the framework's sound manager.
    float m_fOpenSoundDelay = 0;
    Clip m_audioOpen;
    Clip m_audioClose;
    bool m_bPlayDefaultSound = true;
    bool m_bPauseOnOpen = false;

    const std::string& popupName() const { return m_szName; }
    bool isOpend() const { return m_objRoot && m_objRoot->activeSelf(); }

    // Open(null) through the virtual Open(onClose).
    void Open() { Open(EventEx::On<>()); }
    // Stores the callback (also when already open, replacing the earlier one); a closed popup is shown,
    // plays its open sound and pauses when asked to.
    virtual void Open(const EventEx::On<>& onClose);
    // Nothing when closed; otherwise hides, plays the close sound, releases the pause, runs the callback.
    virtual void Close();
    virtual void CloseSilently();
    virtual void PlaySoundOpen();
    virtual void PlaySoundClose();
    virtual void PlaySound(const Clip& argClip);

protected:
    void Awake() override;
    void OnDestroy() override;

    void SetCloseCallback(const EventEx::On<>& onClose) { m_onClose.Set(onClose); }

private:
    void CloseWithSound(bool bSound);

    EventEx::Type<> m_onClose;
    TimeManager::PauseHandler m_pauseHandler;
};

}  // namespace Zendra

#pragma once
// A sound channel over the audio source on its own entity: plays, loops, delays and one-shots, switched
// by its sound type's setting (off disables the source; on re-enables it, and a looping music channel
// starts again from the start of its clip). Without a source every operation does nothing.
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "shell/sound/SoundObjectBase.h"

namespace Zendra {

class SoundObject : public SoundObjectBase {
public:
    using Clip = engine::AudioSource::Clip;

    engine::AudioSource* audioSource() const { return m_audioSource.get(); }

    Clip clip() const;
    void setClip(Clip clip);
    bool isPlaying() const;
    float volume() const;
    void setVolume(float volume);
    float pitch() const;
    void setPitch(float pitch);
    // The source's enabled flag.
    bool active() const;
    void setActive(bool active);

    void Play();
    // One-shot over whatever plays, looping off; the source's clip is unchanged. A null clip is ignored.
    void PlayOnce(const Clip& clip);
    // The same with the pitch reset to 1, at `fVolume`.
    void PlayOnce(const Clip& clip, float fVolume);
    // Clip set, pitch 1, looping on, play. A null clip is ignored.
    void PlayLoop(const Clip& clip);
    void PlayLoop(const Clip& clip, float fVolume);
    // Clip set (also a null one), play after `argDelay` seconds.
    void PlayDelayed(const Clip& clip, float argDelay);
    // Stop, clip cleared, pitch 1.
    void Stop();
    void Pause();
    void UnPause();

    void OnToggleSound(bool bOn) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::AudioSource> m_audioSource;
};

}  // namespace Zendra

#pragma once
// A component that plays clips: its own clip (played, delayed, looped, paused) and any number of one-shots
// over it, at a volume and pitch. The silent back end keeps the playing state by each clip's length,
// advanced by the unscaled frame time times the pitch, so headless runs behave as with sound; the
// installed audio output (the window's sound device) sounds the same voices, at the volume, pitch aside.
//
// A source plays only while it is enabled on an active entity: disabling it (or its entity) stops every
// voice, and a play request while disabled is refused with a warning.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    const Clip& clip() const { return m_clip; }
    // Changing the clip stops the playing one, as a source plays one clip of its own at a time.
    void setClip(Clip clip);
    // 0 to 1.
    float volume() const { return m_volume; }
    void setVolume(float volume);
    // Speed factor of every voice; its size counts, so a negative pitch plays as fast as its opposite.
    float pitch() const { return m_pitch; }
    void setPitch(float pitch);
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }

    // True while the own clip plays or waits for its delay, or a one-shot plays; false while paused.
    bool isPlaying() const;
    bool isPaused() const { return m_paused; }
    // Seconds into the own clip.
    float time() const { return static_cast<float>(m_position); }
    // One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(m_oneShots.size()); }

    // Each returns true when the voice started: false without a clip or while the source may not play.
    // Plays the own clip from its start (ending a pause).
    bool Play();
    // Plays the own clip from its start after `delay` seconds of unscaled time.
    bool PlayDelayed(float delay);
    // Plays `clip` once over whatever plays, at `volumeScale` times the volume; the own clip is unchanged.
    bool PlayOneShot(Clip clip, float volumeScale = 1.0f);
    // Ends every voice.
    void Stop();
    // Holds and continues every voice where it is.
    void Pause();
    void UnPause();

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct OneShot {
        Clip clip;
        double position = 0;
        float volumeScale = 1;
        int voice = 0;  // the output's, 0 when nothing sounds
    };

    bool MayPlay(const char* what) const;
    void SetVoicesPaused(bool paused);

    Clip m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;

    bool m_playing = false;
    bool m_paused = false;
    double m_delay = 0;
    double m_position = 0;
    std::vector<OneShot> m_oneShots;
    int m_voice = 0;  // the own clip's voice at the output
    // A voice started during a frame first advances in the next one.
    int m_startFrame = -1;
};

}  // namespace engine

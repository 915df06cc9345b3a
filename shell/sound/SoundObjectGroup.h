#pragma once
// A pool of the audio sources on its entity and its children, handed out for overlapping plays. Sources
// wait in a stack until first handed out, then stay in the play list, where an idle one is handed out
// again; switching the group off stops them all, returns them to the stack and deactivates the entity.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "shell/sound/SoundObjectBase.h"

namespace Zendra {

class SoundObjectGroup : public SoundObjectBase {
public:
    using Clip = engine::AudioSource::Clip;

    // Each picks a source and plays on it; the source, or null when none is free, the group is off or the
    // play failed.
    engine::AudioSource* PlayOnce(const Clip& clip);
    engine::AudioSource* PlayOnce(const Clip& clip, float fVolume);
    engine::AudioSource* PlayLoop(const Clip& clip);
    engine::AudioSource* PlayLoop(const Clip& clip, float fVolume);
    engine::AudioSource* PlayDelayed(const Clip& clip, float argDelay);

    // On a given source; true when it played. A null clip gives false silently, a null source false with
    // an error line.
    bool PlayOnce(engine::AudioSource* source, const Clip& clip);
    bool PlayOnce(engine::AudioSource* source, const Clip& clip, float fVolume);
    bool PlayLoop(engine::AudioSource* source, const Clip& clip);
    bool PlayLoop(engine::AudioSource* source, const Clip& clip, float fVolume);
    bool PlayDelayed(engine::AudioSource* source, const Clip& clip, float argDelay);

    // On a given source; a null one is ignored. Stop also clears the clip and resets the pitch.
    void Stop(engine::AudioSource* source);
    void Pause(engine::AudioSource* source);
    void UnPause(engine::AudioSource* source);
    void Play(engine::AudioSource* source);
    void SetEnable(engine::AudioSource* source, bool bEnable);

    int waitingCount() const { return static_cast<int>(m_stackWaitAudios.size()); }
    int playingCount() const { return static_cast<int>(m_lstPlayAudios.size()); }

    void OnToggleSound(bool bOn) override;

protected:
    void Awake() override;

private:
    template <class Op>
    engine::AudioSource* Pick(Op play);

    // The top of the vector is the top of the stack.
    std::vector<engine::Ref<engine::AudioSource>> m_stackWaitAudios;
    std::vector<engine::Ref<engine::AudioSource>> m_lstPlayAudios;
};

}  // namespace Zendra

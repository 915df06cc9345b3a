#pragma once
// The audio source the sound widgets play through: the one on the widget's own object, found on first
// use (none: the widget stays silent). A clip plays once over whatever the source plays.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"

namespace Zendra {

class UISoundSource {
public:
    engine::AudioSource* Get(const engine::Component& owner) {
        if (!m_audioSource) m_audioSource = owner.GetComponent<engine::AudioSource>();
        return m_audioSource.get();
    }
    // Plays `clip` once when both the clip and the source exist, and the widget was not hidden or disabled
    // by what its event did (a source may not play then).
    void PlayOnce(const engine::Component& owner, const engine::AudioSource::Clip& clip) {
        if (!clip || !owner.isActiveAndEnabled()) return;
        if (engine::AudioSource* source = Get(owner)) source->PlayOneShot(clip);
    }

private:
    engine::Ref<engine::AudioSource> m_audioSource;
};

}  // namespace Zendra

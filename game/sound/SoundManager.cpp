#include "game/sound/SoundManager.h"

namespace Moonfield {

void SoundManager::PlayFxSound(const Clip& audioClip) {
    if (!audioClip) return;
    if (Zendra::SoundObject* channel = m_soundEffect.get()) channel->PlayOnce(audioClip);
}

}  // namespace Moonfield

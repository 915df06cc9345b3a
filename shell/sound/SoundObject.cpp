/*
 * Drives the one audio source that Awake finds on the channel's entity. The play methods differ in
 * what they leave on it: one-shots keep its clip, while loops and delayed plays replace it.
 * OnToggleSound ties the source's enabled flag to the sound setting.
 */
#include "shell/sound/SoundObject.h"

namespace Zendra {

SoundObject::Clip SoundObject::clip() const {
    auto* source = m_audioSource.get();
    return source ? source->clip() : nullptr;
}

void SoundObject::setClip(Clip clip) {
    if (auto* source = m_audioSource.get()) source->setClip(std::move(clip));
}

bool SoundObject::isPlaying() const {
    auto* source = m_audioSource.get();
    return source && source->isPlaying();
}

float SoundObject::volume() const {
    auto* source = m_audioSource.get();
    return source ? source->volume() : 0.0f;
}

void SoundObject::setVolume(float volume) {
    if (auto* source = m_audioSource.get()) source->setVolume(volume);
}

// Without a source the pitch reads as 1, the value Stop and PlayLoop reset to, while volume reads
// as 0.
float SoundObject::pitch() const {
    auto* source = m_audioSource.get();
    return source ? source->pitch() : 1.0f;
}

void SoundObject::setPitch(float pitch) {
    if (auto* source = m_audioSource.get()) source->setPitch(pitch);
}

bool SoundObject::active() const {
    auto* source = m_audioSource.get();
    return source && source->enabled();
}

void SoundObject::setActive(bool active) {
    if (auto* source = m_audioSource.get()) source->setEnabled(active);
}

void SoundObject::Play() {
    if (auto* source = m_audioSource.get()) source->Play();
}

void SoundObject::PlayOnce(const Clip& clip) {
    auto* source = m_audioSource.get();
    if (!source || !clip) return;
    // OnToggleSound reads this flag too: after a one-shot, a music channel is not restarted when
    // switched back on. The pitch stays as it was set.
    source->setLoop(false);
    source->PlayOneShot(clip);
}

void SoundObject::PlayOnce(const Clip& clip, float fVolume) {
    auto* source = m_audioSource.get();
    if (!source || !clip) return;
    source->setPitch(1.0f);
    source->setLoop(false);
    // The volume goes to this one-shot alone; the source's own volume is not set.
    source->PlayOneShot(clip, fVolume);
}

void SoundObject::PlayLoop(const Clip& clip) {
    auto* source = m_audioSource.get();
    if (!source || !clip) return;
    source->setClip(clip);
    source->setPitch(1.0f);
    source->setLoop(true);
    source->Play();
}

void SoundObject::PlayLoop(const Clip& clip, float fVolume) {
    auto* source = m_audioSource.get();
    if (!source || !clip) return;
    // Set on the source itself, so it stays in force for later plays. The guard above keeps a null
    // clip from changing it.
    source->setVolume(fVolume);
    PlayLoop(clip);
}

// The loop flag and the pitch stay as the previous play left them.
void SoundObject::PlayDelayed(const Clip& clip, float argDelay) {
    auto* source = m_audioSource.get();
    if (!source) return;
    source->setClip(clip);
    source->PlayDelayed(argDelay);
}

// The loop flag and the volume survive a stop; a later Play needs a clip to be set again.
void SoundObject::Stop() {
    auto* source = m_audioSource.get();
    if (!source) return;
    source->Stop();
    source->setClip(nullptr);
    source->setPitch(1.0f);
}

void SoundObject::Pause() {
    if (auto* source = m_audioSource.get()) source->Pause();
}

void SoundObject::UnPause() {
    if (auto* source = m_audioSource.get()) source->UnPause();
}

void SoundObject::OnToggleSound(bool bOn) {
    auto* source = m_audioSource.get();
    if (!source) return;
    source->setEnabled(bOn);
    // Disabling stopped the music; a looping music channel comes back from the start of its clip.
    if (bOn && m_eType == TYPE::MUSIC && source->loop()) source->Play();
}

void SoundObject::Awake() {
    // Must come before the base Awake, which calls OnToggleSound at once; without the source, the
    // stored flag would not reach it.
    m_audioSource = GetComponent<engine::AudioSource>();
    SoundObjectBase::Awake();
}

}  // namespace Zendra

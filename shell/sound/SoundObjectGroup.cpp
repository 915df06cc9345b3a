/*
 * Plays overlapping sounds from a pool of audio sources gathered from the group's entity and its
 * descendants. Sources move between a waiting stack and a play list: Pick takes one, runs a play
 * operation on it and files it by the result. Finished sources stay in the play list and are
 * reused from there once the stack is empty. Switching the group off stops the listed sources,
 * returns them to the stack and deactivates the entity.
 */
#include "shell/sound/SoundObjectGroup.h"

#include <string>

#include "core/log/DebugEmpty.h"
#include "engine/Entity.h"

namespace Zendra {

namespace {

// Sources below the group count by their own entities' flags: while the group's entity is being
// activated, its children may not have been told yet.
void CollectSources(engine::Entity* entity, std::vector<engine::Ref<engine::AudioSource>>& into) {
    // Disabled sources, and whole subtrees under a child that is switched off, are left out. The
    // entity must not be null.
    for (engine::AudioSource* source : entity->GetComponents<engine::AudioSource>())
        if (source->enabled()) into.emplace_back(source);
    for (engine::Entity* child : entity->children())
        if (child->activeSelf()) CollectSources(child, into);
}

std::string ClipName(const engine::AudioSource::Clip& clip) {
    return clip ? clip->name() : "null";
}

}  // namespace

// Returns the source now playing, or null when the group is inactive, no source is free or `play`
// fails. A busy source is not interrupted: with three sources all playing, a fourth request gets
// null.
template <class Op>
engine::AudioSource* SoundObjectGroup::Pick(Op play) {
    engine::Entity* own = entity();
    if (!own || !own->activeInHierarchy()) return nullptr;
    engine::AudioSource* source = nullptr;
    bool popped = false;
    // A destroyed source is no longer in the pool.
    while (!source && !m_stackWaitAudios.empty()) {
        source = m_stackWaitAudios.back().get();
        m_stackWaitAudios.pop_back();
        // Remembers where the source came from. One from the stack must still be filed in a list
        // afterwards; one from the play list is already there and would otherwise be entered
        // twice.
        popped = source != nullptr;
    }
    if (!source) {
        // Reached with the stack empty. The first source that has fallen silent is taken, and
        // entries whose source was destroyed are passed over.
        for (const auto& candidate : m_lstPlayAudios) {
            if (candidate && !candidate->isPlaying()) {
                source = candidate.get();
                break;
            }
        }
    }
    if (!source) return nullptr;
    if (!play(source)) {
        // Goes back on top of the stack, so a failed play, for instance with a null clip, costs
        // the pool nothing.
        if (popped) m_stackWaitAudios.emplace_back(source);
        return nullptr;
    }
    if (popped) m_lstPlayAudios.emplace_back(source);
    return source;
}

engine::AudioSource* SoundObjectGroup::PlayOnce(const Clip& clip) {
    // Passing the source first selects the overload that returns bool, which Pick needs to tell
    // success from failure.
    return Pick([&](engine::AudioSource* source) { return PlayOnce(source, clip); });
}

engine::AudioSource* SoundObjectGroup::PlayOnce(const Clip& clip, float fVolume) {
    return Pick([&](engine::AudioSource* source) { return PlayOnce(source, clip, fVolume); });
}

engine::AudioSource* SoundObjectGroup::PlayLoop(const Clip& clip) {
    return Pick([&](engine::AudioSource* source) { return PlayLoop(source, clip); });
}

engine::AudioSource* SoundObjectGroup::PlayLoop(const Clip& clip, float fVolume) {
    return Pick([&](engine::AudioSource* source) { return PlayLoop(source, clip, fVolume); });
}

engine::AudioSource* SoundObjectGroup::PlayDelayed(const Clip& clip, float argDelay) {
    return Pick([&](engine::AudioSource* source) { return PlayDelayed(source, clip, argDelay); });
}

bool SoundObjectGroup::PlayOnce(engine::AudioSource* source, const Clip& clip) {
    // A null clip fails silently, while a null source is logged.
    if (!clip) return false;
    if (!source) {
        Debug::LogErrorFormat("SoundObjectGroup.PlayOnce( null, {0} ) is failed. no AudioSource!",
                              ClipName(clip));
        return false;
    }
    source->setLoop(false);
    return source->PlayOneShot(clip);
}

bool SoundObjectGroup::PlayOnce(engine::AudioSource* source, const Clip& clip, float fVolume) {
    if (!clip) return false;
    if (!source) {
        Debug::LogErrorFormat("SoundObjectGroup.PlayOnce( null, {0}, {1} ) is failed. no AudioSource!",
                              ClipName(clip), fVolume);
        return false;
    }
    // Clears a pitch left by an earlier use of this pooled source; the overload without a volume
    // keeps it.
    source->setPitch(1.0f);
    source->setLoop(false);
    return source->PlayOneShot(clip, fVolume);
}

// A looping source does not fall silent by itself, so Pick cannot reuse it until it is stopped, by
// Stop or by switching the group off.
bool SoundObjectGroup::PlayLoop(engine::AudioSource* source, const Clip& clip) {
    if (!clip) return false;
    if (!source) {
        Debug::LogErrorFormat("SoundObjectGroup.PlayLoop( null, {0} ) is failed. no AudioSource!",
                              ClipName(clip));
        return false;
    }
    source->setClip(clip);
    source->setPitch(1.0f);
    source->setLoop(true);
    return source->Play();
}

bool SoundObjectGroup::PlayLoop(engine::AudioSource* source, const Clip& clip, float fVolume) {
    if (!clip) return false;
    if (!source) {
        Debug::LogErrorFormat("SoundObjectGroup.PlayLoop( null, {0}, {1} ) is failed. no AudioSource!",
                              ClipName(clip), fVolume);
        return false;
    }
    source->setClip(clip);
    // Set on the source, not just for this play, so it is still there when the source is used
    // again.
    source->setVolume(fVolume);
    source->setPitch(1.0f);
    source->setLoop(true);
    return source->Play();
}

bool SoundObjectGroup::PlayDelayed(engine::AudioSource* source, const Clip& clip, float argDelay) {
    if (!clip) return false;
    if (!source) {
        Debug::LogErrorFormat("SoundObjectGroup.PlayDelayed( null, {0}, {1} ) is failed. no AudioSource!",
                              ClipName(clip), argDelay);
        return false;
    }
    // The loop flag and the pitch are kept from the source's last use.
    source->setClip(clip);
    return source->PlayDelayed(argDelay);
}

// The source stays in the play list; Pick finds it there as idle once the stack runs out.
void SoundObjectGroup::Stop(engine::AudioSource* source) {
    if (!source) return;
    source->Stop();
    source->setClip(nullptr);
    source->setPitch(1.0f);
}

void SoundObjectGroup::Pause(engine::AudioSource* source) {
    if (source) source->Pause();
}

void SoundObjectGroup::UnPause(engine::AudioSource* source) {
    if (source) source->UnPause();
}

void SoundObjectGroup::Play(engine::AudioSource* source) {
    if (source) source->Play();
}

void SoundObjectGroup::SetEnable(engine::AudioSource* source, bool bEnable) {
    if (source) source->setEnabled(bEnable);
}

// Switching off ends the sounds for good: switching on just reactivates the entity, and nothing
// resumes.
void SoundObjectGroup::OnToggleSound(bool bOn) {
    if (!bOn) {
        for (const auto& source : m_lstPlayAudios) {
            // Destroyed sources are dropped from the pool here instead of moving to the stack.
            if (!source) continue;
            Stop(source.get());
            m_stackWaitAudios.push_back(source);
        }
        m_lstPlayAudios.clear();
    }
    // While the entity is inactive, Pick refuses every request. The toggle listener added in Awake
    // stays until OnDestroy, so the group still hears the switch back on.
    if (engine::Entity* own = entity()) own->SetActive(bOn);
}

void SoundObjectGroup::Awake() {
    m_lstPlayAudios.clear();
    m_stackWaitAudios.clear();
    // Collected into the play list because OnToggleSound(false) empties that list into the stack.
    // Sources A and B end up stacked in that order, so B is played first.
    if (engine::Entity* own = entity()) CollectSources(own, m_lstPlayAudios);
    // Every source starts in the waiting stack; the stored flag then decides whether the group is on.
    OnToggleSound(false);
    // Calls OnToggleSound with the stored flag: on reactivates the entity, off finds an empty play
    // list and leaves the entity inactive.
    SoundObjectBase::Awake();
}

}  // namespace Zendra

/*
 * Bool parameters, states and direct calls all start clips through Play, which launches the clip's
 * motions as tweens and resets the clip's clock. Update advances that clock by game time times
 * speed and raises the end event when the length is reached. The tweens are launched once at the
 * start, so the clock decides only when the end is raised. A clip has to be added before motions
 * can be attached to it or anything can play it.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cstdint>

#include "engine/Entity.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

// Bytes are read unsigned so that values above 127 are not sign-extended, and the product wraps
// modulo 2^32. Ids can therefore be negative: an empty name gives -2128831035.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

bool Animator::GetBool(int id) const {
    auto it = m_bools.find(id);
    return it != m_bools.end() && it->second;
}

void Animator::SetBool(int id, bool value) {
    // An unset parameter reads false.
    auto [it, added] = m_bools.try_emplace(id, false);
    // A first SetBool to false is no change and starts nothing.
    const bool was = it->second;
    it->second = value;
    if (was == value) return;
    auto clip = m_boolClips.find({id, value});
    if (clip != m_boolClips.end()) Play(clip->second);
    // Runs after the bound clip, so when both exist and the entered state has a known clip, the
    // state's clip is the one left playing.
    auto transition = m_transitions.find({id, value});
    if (transition != m_transitions.end()) GoTo(transition->second);
}

void Animator::AddState(const std::string& state, const std::string& clip) {
    if (state.empty()) return;
    m_states[state] = clip;
    if (m_defaultState.empty()) {
        m_defaultState = state;
        // The first state becomes current without going through GoTo, so its clip does not play
        // here.
        if (m_state.empty()) m_state = state;
    }
}

bool Animator::setDefaultState(const std::string& state) {
    if (!HasState(state)) return false;
    m_defaultState = state;
    return true;
}

void Animator::AddTransition(int id, bool value, const std::string& state) {
    m_transitions[{id, value}] = state;
}

bool Animator::GoTo(const std::string& state) {
    auto it = m_states.find(state);
    if (it == m_states.end()) return false;
    // The state changes even when its clip is unknown: the result of Play is not passed on.
    m_state = state;
    if (!it->second.empty()) Play(it->second);
    return true;
}

void Animator::OnDisable() {
    // Disabling only the component leaves the flag unset, so the clip and state carry on when it
    // is enabled again.
    if (entity() && !entity()->activeInHierarchy()) m_deactivated = true;
}

void Animator::OnEnable() {
    if (!m_deactivated) return;
    m_deactivated = false;
    // A clip cut short by the deactivation raises no end.
    m_playing.clear();
    if (!m_defaultState.empty()) GoTo(m_defaultState);
}

void Animator::AddClip(const std::string& clip, float length) {
    Clip& added = m_clips[clip];
    added.length = std::max(0.0f, length);
    if (clip == m_playing) m_playingLength = added.length;
}

void Animator::BindBool(int id, bool value, const std::string& clip) {
    m_boolClips[{id, value}] = clip;
}

bool Animator::AddMotion(const std::string& clip, Motion motion) {
    auto it = m_clips.find(clip);
    if (it == m_clips.end()) return false;
    it->second.motions.push_back(std::move(motion));
    return true;
}

void Animator::StartMotions(const std::vector<Motion>& motions) {
    if (m_speed <= 0 || !entity()) return;
    for (const Motion& motion : motions) {
        Entity* target = entity();
        std::string_view path = motion.target;
        while (target && !path.empty()) {
            // For "Panel/Title" the first pass looks for "Panel" and leaves "Title"; the second
            // finds no slash, takes the whole rest and empties the path.
            const std::size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            Entity* found = nullptr;
            for (Transform* child : target->transform()->children())
                if (child->entity()->name() == name) {
                    found = child->entity();
                    break;
                }
            target = found;
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        // Speed is applied once, here: at speed 2 a motion with start 0.5 and duration 1 waits
        // 0.25 s and runs 0.5 s, whatever the speed becomes later.
        const float duration = motion.duration / m_speed;
        const float delay = motion.start / m_speed;
        // What would land on the next update lands now; an inactive target waits for its tween as ever.
        if (!(duration > 0) && !(delay > 0) && target && target->activeInHierarchy()) {
            Tween::Land(target, motion.property, motion.to);
            continue;
        }
        Tween* tween = Tween::To(target, motion.property, motion.to, duration);
        if (!tween) continue;
        tween->setEase(motion.ease)->setDelay(delay);
        if (motion.from) tween->setFrom(*motion.from);
    }
}

bool Animator::Play(const std::string& clip) {
    auto it = m_clips.find(clip);
    if (it == m_clips.end()) return false;
    StartMotions(it->second.motions);
    m_playing = clip;
    m_playingLength = it->second.length;
    m_elapsed = 0.0f;
    // The frame a clip starts in does not count towards it, whether the start came before or after this
    // animator's update.
    m_startFrame = Time::frameCount();
    return true;
}

void Animator::Update() {
    if (m_playing.empty() || Time::frameCount() == m_startFrame) return;
    if (m_speed > 0) m_elapsed += Time::deltaTime() * m_speed;
    // Speed 0 or less holds a clip that has a length, but a clip of length 0 still ends.
    if (m_elapsed < m_playingLength || (m_speed <= 0 && m_playingLength > 0)) return;
    // The name is taken out before the listeners run, so a listener can play another clip without
    // having it cleared afterwards.
    std::string ended = std::move(m_playing);
    m_playing.clear();
    m_onClipEnd.Invoke(ended);
}

}  // namespace engine

#pragma once
// The animation player of an entity, as state the renderer reads: its enabled flag, playback speed, bool
// parameters (by name hash), triggers set by name, and clips with a length. A clip ends after its length
// of game time divided by the speed and then raises `onClipEnd`, which stands in for the animation events
// a template binds at a clip's end. A clip of length 0 ends on the next frame. A bool parameter may name a
// clip to play whenever it changes to a given value.
//
// A clip moves things through its motions: each tweens a property of the animator's entity, or of a
// child named by a path ("Panel/Title"), from `start` seconds into the clip for `duration` seconds, at
// the speed the animator has when the clip starts (a clip of speed 0 or less moves nothing). A motion
// with a `from` value sets it at its start; one with no delay and no duration on an entity active in the
// hierarchy lands when the clip starts, rather than on the next update. A clip replaced by another leaves
// its tweens running unless the new clip moves the same property of the same entity.
//
// States, when a template names them: each state may have a clip that plays on entering it; a bool
// parameter changing to a value moves to a state. The animator starts in its default state, and an entity
// that is deactivated and activated again starts over from the default state (its parameters stay).
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Easing.h"
#include "engine/ui/SceneEvent.h"
#include "engine/ui/Tween.h"

namespace engine {

class Animator : public Component {
public:
    struct Motion {
        std::string target;  // a path of child names below the animator's entity; empty for the entity
        Tween::Property property = Tween::Property::Scale;
        Tween::Value to{};
        std::optional<Tween::Value> from;
        float start = 0;
        float duration = 0;
        Ease ease = Ease::Linear;
    };

    // The stable hash of a parameter name (FNV-1a over its bytes), so data and code name parameters alike.
    static int StringToHash(std::string_view name);

    // Game-time seconds of clip per second; 0 or less holds the clip where it is.
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }

    bool GetBool(int id) const;
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    // A change starts the clip bound to the parameter's new value, if any.
    void SetBool(int id, bool value);
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }

    // Triggers stay set until a reader resets them.
    void SetTrigger(const std::string& name) { m_triggers.insert(name); }
    void ResetTrigger(const std::string& name) { m_triggers.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return m_triggers.count(name) > 0; }
    const std::set<std::string>& triggers() const { return m_triggers; }

    // Clips by name, with their length in seconds at speed 1 (negative lengths count as 0).
    void AddClip(const std::string& clip, float length);
    bool HasClip(const std::string& clip) const { return m_clips.count(clip) > 0; }
    // Adds a motion to a known clip; false for an unknown clip.
    bool AddMotion(const std::string& clip, Motion motion);
    // When parameter `id` changes to `value`, `clip` starts.
    void BindBool(int id, bool value, const std::string& clip);
    // Starts a known clip from its beginning, replacing the playing one (which raises no end); false for
    // an unknown clip.
    bool Play(const std::string& clip);
    bool isPlaying() const { return !m_playing.empty(); }
    const std::string& playingClip() const { return m_playing; }

    // A state and the clip that plays on entering it (empty: none). The first state added is the default.
    void AddState(const std::string& state, const std::string& clip = {});
    bool HasState(const std::string& state) const { return m_states.count(state) > 0; }
    const std::string& defaultState() const { return m_defaultState; }
    // False for an unknown state.
    bool setDefaultState(const std::string& state);
    // When parameter `id` changes to `value`, the animator moves to `state`.
    void AddTransition(int id, bool value, const std::string& state);
    const std::string& currentState() const { return m_state; }
    // Moves to a known state now, starting its clip; false for an unknown state.
    bool GoTo(const std::string& state);

    // Raised with the clip's name when a clip has played to its end.
    SceneEvent<std::string>& onClipEnd() { return m_onClipEnd; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float m_speed = 1.0f;
    std::map<int, bool> m_bools;
    std::map<std::pair<int, bool>, std::string> m_boolClips;
    std::set<std::string> m_triggers;

    struct Clip {
        float length = 0.0f;
        std::vector<Motion> motions;
    };
    void StartMotions(const std::vector<Motion>& motions);

    std::map<std::string, Clip> m_clips;
    std::string m_playing;
    // The playing clip's length, kept so that a frame's update looks nothing up by name.
    float m_playingLength = 0.0f;
    float m_elapsed = 0.0f;
    int m_startFrame = -1;
    std::map<std::string, std::string> m_states;  // state -> clip
    std::map<std::pair<int, bool>, std::string> m_transitions;
    std::string m_defaultState;
    std::string m_state;
    bool m_deactivated = false;  // the entity went inactive since the last enable
    SceneEvent<std::string> m_onClipEnd;
};

}  // namespace engine

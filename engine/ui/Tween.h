#pragma once
// A tween carries one property of an entity from its value when the tween starts to a target over a
// duration, along an easing curve, and lands exactly on the target. It is a component on the entity it
// moves, so it lives and dies with it: a tween of a destroyed entity (or of a destroyed graphic) ends
// silently, without its completion callback. Starting a tween of a property replaces the running tween
// of the same property on that entity (the old one ends where it is, without its callback).
//
// It runs on game time (stopped while the time scale is 0) unless set to unscaled time. The start value
// is read at the first update after the delay, so the first movement shows one frame after the start;
// a duration of 0 or less lands on that update. A finished or cancelled tween removes itself.
//
//     Tween::Move(card, {0, 120, 0}, 0.3f)->setEase(Ease::OutBack)->onComplete([] { ... });
#include <array>
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Easing.h"

namespace engine {

class Entity;
class Graphic;

class Tween final : public Component {
public:
    enum class Property {
        LocalPosition,     // the transform's local position
        AnchoredPosition,  // a rectangle's anchored position (x, y)
        Scale,             // the local scale
        Rotation,          // the local Euler angles in degrees, interpolated as numbers (0 to 360 is a turn)
        Size,              // a rectangle's size delta (x, y)
        Color,             // a graphic's colour, all four channels
        Alpha,             // the entity's canvas group alpha, or else its graphic's colour alpha
        Position,          // the transform's world position
    };

    // Four numbers hold every kind of value: a vector's x, y, z, a size's x, y, a colour's r, g, b, a, an
    // alpha in the first.
    using Value = std::array<float, 4>;

    // Starts a tween of any property on `entity` (a colour tween takes the entity's graphic); none for a
    // none entity, or one without what the property needs.
    static Tween* To(Entity* entity, Property property, const Value& target, float duration);
    // Each starts a tween on `entity` (none for a none entity, or one without what the property needs).
    static Tween* Move(Entity* entity, const Vector3& localPosition, float duration);
    static Tween* MoveAnchored(Entity* entity, const Vector2& anchoredPosition, float duration);
    static Tween* ScaleTo(Entity* entity, const Vector3& scale, float duration);
    static Tween* RotateTo(Entity* entity, const Vector3& eulerDegrees, float duration);
    static Tween* SizeTo(Entity* entity, const Vector2& sizeDelta, float duration);
    static Tween* ColorTo(Graphic* graphic, const engine::Color& color, float duration);
    static Tween* FadeTo(Entity* entity, float alpha, float duration);
    // Sets a property now, as a tween of no delay and no duration would on its first update (colours are
    // not clamped), ending the running tween of that property on `entity` without making one; false,
    // setting nothing, where To would make no tween.
    static bool Land(Entity* entity, Property property, const Value& target);
    // Ends the running tweens of `property` on `entity` where they are, without their callbacks, as
    // starting a tween of that property does.
    static void EndRunning(Entity* entity, Property property);
    // Lands the running tweens on `entity` on their targets, calling their completions, as Cancel(true)
    // does: those of `property`, or all of them.
    static void CompleteRunning(Entity* entity, std::optional<Property> property = std::nullopt);

    // Settings, chained; they apply before the tween starts moving.
    Tween* setEase(Ease ease);
    Tween* setUnscaledTime(bool unscaled);
    // Seconds (of the tween's own time) to wait before the start value is read.
    Tween* setDelay(float seconds);
    // Starts from this value rather than from the property's own: set now when there is no delay, else
    // when the delay has passed.
    Tween* setFrom(const Value& from);
    // Called once after the target is set; never for a cancelled or dead tween.
    Tween* onComplete(std::function<void()> callback);

    // Ends it now: where it is, or on the target with `complete` (which then calls the completion).
    void Cancel(bool complete = false);

    Property property() const { return m_property; }
    Ease ease() const { return m_ease; }
    float duration() const { return m_duration; }
    bool isDone() const { return m_done; }

protected:
    void Update() override;

private:
    static Tween* Start(Entity* entity, Property property, const Value& target, float duration,
                        Graphic* graphic = nullptr);
    // Whether `entity` has what the property needs (`graphic`: the one a colour tween would take).
    static bool CanMove(Entity* entity, Property property, Graphic* graphic);
    static void WriteTo(Entity* entity, Graphic* graphic, Property property, const Value& value);
    // The value now; false when the target of the property is gone.
    bool Read(Value& value) const;
    // Whether the target of the property is still there, without reading it.
    bool TargetAlive() const;
    void Write(const Value& value);
    void Finish(bool complete);

    Property m_property = Property::LocalPosition;
    Ref<Graphic> m_graphic;
    Value m_from{};
    Value m_to{};
    float m_duration = 0;
    float m_delay = 0;
    float m_elapsed = 0;
    int m_startFrame = -1;  // the frame it was made in does not count
    Ease m_ease = Ease::Linear;
    bool m_unscaled = false;
    bool m_fromRead = false;
    bool m_hasFrom = false;
    bool m_done = false;
    std::function<void()> m_onComplete;
};

}  // namespace engine

/*
 * Moves one property of an entity from a start value to a target, using a component that stays for
 * as long as the movement lasts. The starters go through Start, which checks the entity, ends a
 * rival on the same property and adds the component; the chained setters then adjust it. Update
 * adds time, waits out the delay, fixes the start value once and writes a blend of start and
 * target. Arrival, cancelling, replacement and a lost target all end in Finish, and m_done keeps
 * that from happening twice.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/CachedCast.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Decides two things: whether To and Land look for a graphic, and whether Update holds the blend
// between 0 and 1.
bool IsColour(Tween::Property p) {
    return p == Tween::Property::Color || p == Tween::Property::Alpha;
}

// A tween is of one final type, so its dynamic type tells, where a cast would search. The type's
// information is one object, made where its first virtual function is defined (Tween.cpp, in a static
// library), so its address answers without comparing the names of every other component's type.
Tween* AsTween(Component* component) {
    return component && &typeid(*component) == &typeid(Tween) ? static_cast<Tween*>(component) : nullptr;
}

}  // namespace

// The gate for Read and WriteTo, which use the RectTransform cast without a null test, so a
// property that needs a rectangle must be refused here. Start and Land ask before they end the
// running tween, so a refused request leaves that one going.
bool Tween::CanMove(Entity* entity, Property property, Graphic* graphic) {
    if (!entity || entity->isDestroying()) return false;
    const bool needsRect = property == Property::AnchoredPosition || property == Property::Size;
    if (needsRect && !CachedCast<RectTransform>(entity->transform())) return false;
    if (property == Property::Color && !graphic) return false;
    if (property == Property::Alpha && !entity->GetComponent<CanvasGroup>() &&
        !entity->GetComponent<Graphic>())
        return false;
    return true;
}

void Tween::EndRunning(Entity* entity, Property property) {
    if (!entity) return;
    // Ending one only queues its removal, so the list stays as it is while it is walked.
    for (const auto& component : entity->components())
        if (Tween* running = AsTween(component.get());
            running && running->m_property == property && !running->m_done)
            running->Finish(false);
}

void Tween::CompleteRunning(Entity* entity, std::optional<Property> property) {
    if (!entity) return;
    // A completion may add or destroy components: the running ones are taken first, and mostly none is.
    std::vector<Ref<Tween>> running;
    for (const auto& component : entity->components())
        if (Tween* tween = AsTween(component.get());
            tween && !tween->m_done && (!property || tween->m_property == *property))
            running.emplace_back(tween);
    // An earlier completion may have destroyed a later tween, so each reference is asked again;
    // one that was ended meanwhile is skipped by Cancel.
    for (const Ref<Tween>& tween : running)
        if (Tween* alive = tween.get()) alive->Cancel(true);
}

Tween* Tween::Start(Entity* entity, Property property, const Value& target, float duration,
                    Graphic* graphic) {
    if (!CanMove(entity, property, graphic)) return nullptr;
    // Comes before the new tween is added; run after its property is set, this would find the new
    // one too and end it.
    EndRunning(entity, property);
    Tween* tween = entity->AddComponent<Tween>();
    tween->m_property = property;
    tween->m_graphic = graphic;
    tween->m_to = target;
    tween->m_duration = duration > 0 ? duration : 0;  // NaN lands at once too
    tween->m_startFrame = Time::frameCount();
    return tween;
}

bool Tween::Land(Entity* entity, Property property, const Value& target) {
    Graphic* graphic = IsColour(property) && entity ? entity->GetComponent<Graphic>() : nullptr;
    if (!CanMove(entity, property, graphic)) return false;
    EndRunning(entity, property);
    WriteTo(entity, graphic, property, target);
    return true;
}

Tween* Tween::To(Entity* entity, Property property, const Value& target, float duration) {
    // Only colours and alphas move a graphic.
    Graphic* graphic = IsColour(property) && entity ? entity->GetComponent<Graphic>() : nullptr;
    return Start(entity, property, target, duration, graphic);
}

Tween* Tween::Move(Entity* entity, const Vector3& p, float duration) {
    return Start(entity, Property::LocalPosition, {p.x, p.y, p.z, 0}, duration);
}
Tween* Tween::MoveAnchored(Entity* entity, const Vector2& p, float duration) {
    return Start(entity, Property::AnchoredPosition, {p.x, p.y, 0, 0}, duration);
}
Tween* Tween::ScaleTo(Entity* entity, const Vector3& s, float duration) {
    return Start(entity, Property::Scale, {s.x, s.y, s.z, 0}, duration);
}
Tween* Tween::RotateTo(Entity* entity, const Vector3& e, float duration) {
    return Start(entity, Property::Rotation, {e.x, e.y, e.z, 0}, duration);
}
Tween* Tween::SizeTo(Entity* entity, const Vector2& s, float duration) {
    return Start(entity, Property::Size, {s.x, s.y, 0, 0}, duration);
}
Tween* Tween::ColorTo(Graphic* graphic, const engine::Color& c, float duration) {
    // A null graphic becomes a null entity, which CanMove refuses, so the caller gets nullptr.
    return Start(graphic ? graphic->entity() : nullptr, Property::Color, {c.r, c.g, c.b, c.a}, duration,
                 graphic);
}
Tween* Tween::FadeTo(Entity* entity, float alpha, float duration) {
    Graphic* graphic = entity ? entity->GetComponent<Graphic>() : nullptr;
    return Start(entity, Property::Alpha, {alpha, 0, 0, 0}, duration, graphic);
}

Tween* Tween::setEase(Ease ease) {
    m_ease = ease;
    return this;
}
Tween* Tween::setUnscaledTime(bool unscaled) {
    m_unscaled = unscaled;
    return this;
}
Tween* Tween::setDelay(float seconds) {
    // Negative and NaN delays both fail the comparison and become 0.
    m_delay = seconds > 0 ? seconds : 0;
    return this;
}
// When both are used, setDelay must be called first: the delay is looked at right here, and a
// later setDelay cannot hold back a start value already written.
Tween* Tween::setFrom(const Value& from) {
    m_from = from;
    m_hasFrom = true;
    // Without a delay the start shows at once, not one frame late.
    if (m_delay <= 0) Write(from);
    return this;
}
Tween* Tween::onComplete(std::function<void()> callback) {
    m_onComplete = std::move(callback);
    return this;
}

// A graphic or canvas group can vanish while the entity lives on, so Update and Finish ask again
// before writing. The other properties sit on the transform of the entity that carries the tween.
bool Tween::TargetAlive() const {
    switch (m_property) {
        case Property::Color:
            return m_graphic.get() != nullptr;
        case Property::Alpha:
            return m_graphic.get() != nullptr || entity()->GetComponent<CanvasGroup>() != nullptr;
        default:
            return true;
    }
}

// Unused slots are filled with 0, like the targets the typed starters build, so blending all four
// slots leaves them at 0.
bool Tween::Read(Value& value) const {
    Transform* t = transform();
    switch (m_property) {
        case Property::LocalPosition: {
            const Vector3 p = t->localPosition();
            value = {p.x, p.y, p.z, 0};
            return true;
        }
        case Property::Position: {
            const Vector3 p = t->position();
            value = {p.x, p.y, p.z, 0};
            return true;
        }
        case Property::AnchoredPosition: {
            const Vector2 p = CachedCast<RectTransform>(t)->anchoredPosition();
            value = {p.x, p.y, 0, 0};
            return true;
        }
        case Property::Scale: {
            const Vector3 s = t->localScale();
            value = {s.x, s.y, s.z, 0};
            return true;
        }
        case Property::Rotation: {
            const Vector3 e = t->localEulerAngles();
            value = {e.x, e.y, e.z, 0};
            return true;
        }
        case Property::Size: {
            const Vector2 s = CachedCast<RectTransform>(t)->sizeDelta();
            value = {s.x, s.y, 0, 0};
            return true;
        }
        case Property::Color: {
            Graphic* g = m_graphic.get();
            if (!g) return false;
            const engine::Color c = g->color();
            value = {c.r, c.g, c.b, c.a};
            return true;
        }
        case Property::Alpha: {
            // The group is preferred here and in WriteTo alike; with different orders the start
            // would be read from one object and the result written to another.
            if (auto* group = entity()->GetComponent<CanvasGroup>()) {
                value = {group->alpha(), 0, 0, 0};
                return true;
            }
            Graphic* g = m_graphic.get();
            if (!g) return false;
            value = {g->color().a, 0, 0, 0};
            return true;
        }
    }
    return false;
}

void Tween::Write(const Value& value) {
    WriteTo(entity(), m_graphic.get(), m_property, value);
}

// Static so that Land can write without making a component. It expects an entity and property that
// CanMove has accepted.
void Tween::WriteTo(Entity* entity, Graphic* graphic, Property property, const Value& v) {
    Transform* t = entity->transform();
    switch (property) {
        case Property::LocalPosition:
            t->setLocalPosition({v[0], v[1], v[2]});
            break;
        case Property::Position:
            t->setPosition({v[0], v[1], v[2]});
            break;
        case Property::AnchoredPosition:
            CachedCast<RectTransform>(t)->setAnchoredPosition({v[0], v[1]});
            break;
        case Property::Scale:
            t->setLocalScale({v[0], v[1], v[2]});
            break;
        case Property::Rotation:
            t->setLocalEulerAngles({v[0], v[1], v[2]});
            break;
        case Property::Size:
            CachedCast<RectTransform>(t)->setSizeDelta({v[0], v[1]});
            break;
        case Property::Color:
            if (graphic) graphic->setColor({v[0], v[1], v[2], v[3]});
            break;
        case Property::Alpha:
            if (auto* group = entity->GetComponent<CanvasGroup>()) {
                group->setAlpha(v[0]);
            } else if (graphic) {
                engine::Color c = graphic->color();
                c.a = v[0];
                graphic->setColor(c);
            }
            break;
    }
}

void Tween::Update() {
    // An update in the frame that made the tween adds no time, since that frame's delta covers
    // time before the tween existed.
    if (m_done || Time::frameCount() == m_startFrame) return;
    m_elapsed += m_unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The start is not read yet, so without setFrom the tween picks up changes made to the
    // property during the delay.
    if (m_elapsed < m_delay) return;
    if (!m_fromRead) {
        if (m_hasFrom) {
            if (!TargetAlive()) return Finish(false);
            // Every other property is written again below before anyone looks; a size also moves the
            // rectangle's children, so it goes through its start as it always has.
            if (m_property == Property::Size) Write(m_from);
        } else if (!Read(m_from)) {
            return Finish(false);
        }
        // Fixed once: a start read again each frame would be the value the tween itself had just
        // written.
        m_fromRead = true;
    }
    // With a delay of 0.5, a duration of 2 and 1.0 elapsed, t is 0.25. Time beyond the delay
    // counts, so a late frame does not stretch the tween. A duration of 0 skips the division and
    // gives 1, which lands.
    const float t = m_duration > 0 ? (m_elapsed - m_delay) / m_duration : 1.0f;
    // Landing writes m_to itself, not a blend, so rounding cannot leave the property slightly off
    // its target.
    if (t >= 1) return Finish(true);
    if (!TargetAlive()) return Finish(false);  // the graphic went
    Value now{};
    const float k = Evaluate(m_ease, t);
    for (int i = 0; i < 4; ++i) {
        // From 10 to 30 with k at 0.25 gives 15. With k at 1.1 it gives 32, while an alpha from 0
        // to 1 would reach 1.1 and is cut to 1.
        now[i] = m_from[i] + (m_to[i] - m_from[i]) * k;
        // Back and elastic overshoot; a colour stays a colour.
        if (IsColour(m_property)) now[i] = std::clamp(now[i], 0.0f, 1.0f);
    }
    Write(now);
}

void Tween::Cancel(bool complete) {
    if (m_done) return;
    Finish(complete);
}

void Tween::Finish(bool complete) {
    // Marked first, because the removal is only queued and the callback may reach this tween again
    // through Cancel or CompleteRunning, which both skip a done one.
    m_done = true;
    const bool alive = TargetAlive();
    if (complete && alive) Write(m_to);
    if (Engine* engine = Engine::Current()) engine->Destroy(this);
    // Runs last, so the callback finds the property on its target. A tween that was cut short or
    // lost its target drops its callback.
    if (complete && alive && m_onComplete) {
        // The callback may start a new tween of this property; this one is already done.
        auto callback = std::move(m_onComplete);
        callback();
    }
}

}  // namespace engine

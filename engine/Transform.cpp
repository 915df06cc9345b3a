#include "engine/Transform.h"

#include <algorithm>
#include <iterator>

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"

namespace engine {

namespace {
float SafeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}
}  // namespace

Vector3 Transform::position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::setPosition(const Vector3& world) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::setRotation(const Quaternion& world) {
    m_localRotation = m_parent ? Quaternion::Inverse(m_parent->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 inParent = m_localRotation * Vector3::Scale(m_localScale, local) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    Vector3 unrotated = Quaternion::Inverse(m_localRotation) * (inParent - m_localPosition);
    return Vector3(SafeDivide(unrotated.x, m_localScale.x), SafeDivide(unrotated.y, m_localScale.y),
                   SafeDivide(unrotated.z, m_localScale.z));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 direction = worldTarget - position();
    if (direction.sqrMagnitude() == 0) return;
    setRotation(Quaternion::LookRotation(direction, worldUp));
}

std::vector<Transform*>& Transform::Siblings() {
    return m_parent ? m_parent->m_children : Engine::Current()->roots();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Write(LogLevel::Error,
                   "Transform.SetParent: " + ToString() + " can't become a child of its own child");
        return;
    }
    if (parent && parent->entity()->m_destroying) {
        Log::Write(LogLevel::Error, "Transform.SetParent: " + ToString() + " can't become a child of " +
                                        parent->entity()->name() + ", which is being destroyed");
        return;
    }
    // The world placement is read only when it is to be kept.
    Vector3 worldPosition, worldScale;
    Quaternion worldRotation;
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }
    int scene = entity()->sceneHandle();

    auto& oldSiblings = Siblings();
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    m_parent = parent;
    ShapeChanged();
    Siblings().push_back(this);
    if (!parent) entity()->m_sceneHandle = scene;

    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        m_localScale =
            Vector3(SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                    SafeDivide(worldScale.z, parentScale.z));
    }
    entity()->UpdateActiveInHierarchy(parent ? parent->entity()->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[index];
}

int Transform::GetSiblingIndex() const {
    auto& siblings = const_cast<Transform*>(this)->Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    // From the back: a transform mostly moves to the end, and comes from near it.
    auto found = std::find(siblings.rbegin(), siblings.rend(), this);
    if (found == siblings.rend()) {
        index = std::clamp(index, 0, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + index, this);
        return;
    }
    auto at = std::prev(found.base());
    // The others keep their order: the ones between the old and the new place shift by one.
    auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (to > at)
        std::rotate(at, at + 1, to + 1);
    else if (to < at)
        std::rotate(to, at, at + 1);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

}  // namespace engine

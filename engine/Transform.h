#pragma once
// Position, rotation and scale of an entity, and its place in the hierarchy (parent, ordered children).
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform : public Component {
public:
    Transform() { m_kind = ObjectKind::Transform; }

    Vector3 localPosition() const { return m_localPosition; }
    void setLocalPosition(const Vector3& p) { m_localPosition = p; }
    Quaternion localRotation() const { return m_localRotation; }
    void setLocalRotation(const Quaternion& q) { m_localRotation = q; }
    Vector3 localScale() const { return m_localScale; }
    void setLocalScale(const Vector3& s) { m_localScale = s; }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& degrees) { m_localRotation = Quaternion::Euler(degrees); }

    Vector3 position() const;
    void setPosition(const Vector3& world);
    Quaternion rotation() const;
    void setRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& degrees) { setRotation(Quaternion::Euler(degrees)); }
    // The world scale, assuming no skew from rotated, unevenly scaled parents.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    // Turns so that forward points at `worldTarget`, with `worldUp` as the up hint.
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up());
    void Translate(const Vector3& delta) { setPosition(position() + delta); }
    void Rotate(const Vector3& eulerDegrees) {
        m_localRotation = m_localRotation * Quaternion::Euler(eulerDegrees);
    }

    Transform* parent() const { return m_parent; }
    // Re-parents (null: to the scene root). With `worldPositionStays` the world placement is kept,
    // else the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

protected:
    bool HasEnabledFlag() const override { return false; }

    // Counts the changes of shape anywhere (a new parent, a rectangle's anchors, pivot or size), so that
    // what is computed from a chain of parents is kept until the next change instead of summed again on
    // every read.
    static std::uint64_t shapeVersion() { return s_shapeVersion; }
    static void ShapeChanged() { ++s_shapeVersion; }

private:
    friend class Entity;
    friend class Engine;
    std::vector<Transform*>& Siblings();

    Vector3 m_localPosition = Vector3::zero();
    Quaternion m_localRotation = Quaternion::identity();
    Vector3 m_localScale = Vector3::one();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    static inline std::uint64_t s_shapeVersion = 1;
};

}  // namespace engine

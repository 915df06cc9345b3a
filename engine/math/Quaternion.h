#pragma once
// A rotation as a unit quaternion (x, y, z, w) in the left-handed, y-up world of `Vector3`: a positive
// angle turns clockwise when seen from the tip of the axis, so turning 90 degrees about up takes
// forward to right, and 90 degrees about right takes forward to down.
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    // A default quaternion is the identity, so that an unset rotation leaves things as they are.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // The rotation `rhs` followed by `lhs`.
    friend constexpr Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs) {
        return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
                lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
                lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
                lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
    }
    // `v` rotated by `q` (taken as a unit quaternion).
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const Vector3 axis(q.x, q.y, q.z);
        const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(axis, t);
    }
    Quaternion& operator*=(const Quaternion& rhs) { return *this = *this * rhs; }

    // Exact component equality: a NaN component equals nothing, and q and -q (the same rotation)
    // differ. Use `Approximately` to compare rotations.
    constexpr bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    // The two describe nearly the same rotation (q and -q included).
    static bool Approximately(const Quaternion& a, const Quaternion& b);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees, 0 to 180, of the rotation that turns `a` into `b`.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // The reverse rotation; a zero quaternion stays zero.
    static Quaternion Inverse(const Quaternion& q);
    // Scaled to length 1; the identity when it has no length.
    Quaternion normalized() const;

    // A turn of `degrees` about `axis`; the identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Angles in degrees, applied about z first, then about x, then about y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles, each in [0, 360), that `Euler` turns back into this rotation. When x is +-90
    // degrees only the sum or difference of y and z is fixed; z is then given as 0.
    Vector3 eulerAngles() const;

    // The rotation whose forward axis points along `forward` and whose up axis lies as near `up` as
    // possible. The identity for a zero `forward`; when `forward` is parallel to `up`, the shortest
    // turn of forward onto it.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // The shortest rotation taking the direction `from` onto `to`; the identity when either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Spherical interpolation along the shorter arc, `t` clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc, `t` clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // `from` turned towards `to` by at most `maxDegreesDelta`, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

}  // namespace engine

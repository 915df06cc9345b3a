#include "engine/math/Quaternion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The last answers of a pure function, by the exact bits of its arguments, so that asking again for the
// same turn (cards lying flat, a tween's end, a rotation read back unchanged) costs no trigonometry. The
// bits decide, so the answer is the one the function gives, NaNs and signed zeros included.
template <size_t N, class Value>
class RecentAnswers {
public:
    using Key = std::array<std::uint32_t, N>;
    static Key KeyOf(const std::array<float, N>& args) {
        Key key;
        for (size_t i = 0; i < N; ++i) key[i] = std::bit_cast<std::uint32_t>(args[i]);
        return key;
    }
    template <class F>
    Value Get(const std::array<float, N>& args, F&& compute) {
        const Key key = KeyOf(args);
        std::uint64_t hash = 0;
        for (std::uint32_t word : key) hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        Slot& slot = m_slots[hash >> (64 - kSlotBits)];
        if (!slot.taken || slot.key != key) slot = {key, compute(), true};
        return slot.value;
    }

private:
    static constexpr unsigned kSlotBits = 5;
    struct Slot {
        Key key{};
        Value value{};
        bool taken = false;
    };
    Slot m_slots[1u << kSlotBits];
};

// Dot products this close to 1 mean the same rotation: float round-off stays well below it.
constexpr float kSameRotationDot = 1.0f - 1e-6f;

Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

// Spherical interpolation on the shorter arc for any `t`; negative or above 1 goes beyond the ends.
Quaternion SlerpUnclamped(const Quaternion& a, Quaternion b, float t) {
    float cosine = Quaternion::Dot(a, b);
    if (cosine < 0.0f) {
        b = Negated(b);
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal rotations: the sine below vanishes, and the linear blend is as good.
    if (cosine < 0.9995f) {
        const float theta = std::acos(std::min(cosine, 1.0f));
        const float sine = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sine;
        wb = std::sin(t * theta) / sine;
    }
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w)
        .normalized();
}

// The rotation whose rotation matrix has the columns `r`, `u` and `f` (orthonormal, left-handed).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Matrix elements m[row][column]; the largest of the four candidates keeps the square root exact.
    const double m00 = r.x, m01 = u.x, m02 = f.x;
    const double m10 = r.y, m11 = u.y, m12 = f.y;
    const double m20 = r.z, m21 = u.z, m22 = f.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                      static_cast<float>(qw))
        .normalized();
}

// Degrees folded into [0, 360); a value that rounds up to 360 in float is 0.
float NormalisedDegrees(double degrees) {
    double folded = std::fmod(degrees, 360.0);
    if (folded < 0.0) folded += 360.0;
    const float result = static_cast<float>(folded);
    return result >= 360.0f ? 0.0f : result;
}

// |cos| of half the angle between the two rotations; -1 when either has no length (no rotation).
float HalfAngleCosine(const Quaternion& a, const Quaternion& b) {
    const float lengths = std::sqrt(Quaternion::Dot(a, a) * Quaternion::Dot(b, b));
    if (!(lengths > 0.0f)) return -1.0f;
    return std::min(std::fabs(Quaternion::Dot(a, b)) / lengths, 1.0f);
}

// The Euler angles of `q`, each in [0, 360).
Vector3 EulerAnglesOf(const Quaternion& q) {
    const Quaternion u = q.normalized();
    const double qx = u.x, qy = u.y, qz = u.z, qw = u.w;
    // The elements of the rotation matrix Ry * Rx * Rz that the angles are read from.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m01 = 2.0 * (qx * qy - qw * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // m12 = -sin x, (m10, m11) = cos x (sin z, cos z), (m02, m22) = cos x (sin y, cos y).
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ax = std::atan2(-m12, cosX);
    double ay, az;
    if (cosX > 1e-6) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: the first row is (cos(y -+ z), sin(y -+ z), 0); put the whole turn in y.
        az = 0.0;
        ay = m12 < 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {NormalisedDegrees(ax * toDegrees), NormalisedDegrees(ay * toDegrees),
            NormalisedDegrees(az * toDegrees)};
}

}  // namespace

bool Quaternion::Approximately(const Quaternion& a, const Quaternion& b) {
    if (a == b) return true;
    return HalfAngleCosine(a, b) > kSameRotationDot;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float cosine = HalfAngleCosine(a, b);
    if (cosine < 0.0f) return 0.0f;
    return cosine > kSameRotationDot ? 0.0f : std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength == 0.0f) return q;
    return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    // Not finite or no length: no rotation can be read from it.
    if (!(length > 1e-15f) || !std::isfinite(length)) return identity();
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) return identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float sine = std::sin(half);
    return {unit.x * sine, unit.y * sine, unit.z * sine, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    static thread_local RecentAnswers<3, Quaternion> recent;
    return recent.Get({x, y, z}, [&] {
        return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
               AngleAxis(z, Vector3::forward());
    });
}

Vector3 Quaternion::eulerAngles() const {
    static thread_local RecentAnswers<4, Vector3> recent;
    return recent.Get({x, y, z, w}, [this] { return EulerAnglesOf(*this); });
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    const Vector3 r = Vector3::Cross(up, f).normalized();
    if (r == Vector3::zero()) return FromToRotation(Vector3::forward(), f);
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float cosine = Vector3::Dot(a, b);
    if (cosine >= kSameRotationDot) return identity();
    if (cosine <= -kSameRotationDot) {
        // Opposite directions: any axis at right angles to `from` gives a shortest (half) turn.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(a, b);
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const Quaternion c = Dot(a, b) < 0.0f ? Negated(b) : b;
    return Quaternion(a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t, a.z + (c.z - a.z) * t, a.w + (c.w - a.w) * t)
        .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace engine

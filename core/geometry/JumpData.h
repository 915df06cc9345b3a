#pragma once
// The two numbers that shape a thrown arc: the vertical speed at its start and its duration.
namespace Zendra {

struct JumpData {
    JumpData(float fPower, float fDuration) : m_fPower(fPower), m_fDuration(fDuration) {}

    // World units per second, upwards.
    float power() const { return m_fPower; }
    // Seconds of game time.
    float duration() const { return m_fDuration; }

private:
    float m_fPower;
    float m_fDuration;
};

}  // namespace Zendra

#pragma once
// A reward wheel: turns about its screen axis, slowing down evenly, and stops with the chosen item at the
// wheel's zero angle. T is the item type; the wheel only counts its items.
#include <cmath>
#include <vector>

#include "core/events/EventEx.h"
#include "core/routines/SequenceHost.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "screens/framework/spinners/SpinMotion.h"

namespace Zendra {

template <class T>
class UIRotationalSpinner : public SequenceHost {
public:
    float currentTime() const { return SpinMotion::Now(m_bUnscaledTime); }

    static float GetSpinDistance(float fTime, float fAccel, float fSpeed) {
        return SpinMotion{0, 0, fAccel, fSpeed}.DistanceAt(fTime);
    }

    // Abandons a running spin without its finish call and spins to item `iFinalIndex` after the minimum
    // number of whole turns.
    void Spin(int iFinalIndex, EventEx::On<> onFinished) {
        StopCo(false);
        const int count = static_cast<int>(m_lstItems.size());
        StartCo(CoSpin(m_lstItems, m_fSpinDuration, m_fSpinSpeed, iFinalIndex + m_iMinSpinRound * count,
                       std::move(onFinished)));
    }

    engine::Routine CoSpin(std::vector<T> listRewards, float fDuration, float fSpeed, int iSpinCount,
                           EventEx::On<> onFinished) {
        if (listRewards.size() < 2) {
            onFinished();
            co_return;
        }
        // In floating point, so a count that does not divide 360 still lands on its sector.
        const float sector = 360.0f / static_cast<float>(listRewards.size());
        const float distance = sector * static_cast<float>(iSpinCount);
        if (fDuration <= 0) {
            SetAngle(distance);
            onFinished();
            co_return;
        }
        const SpinMotion motion = SpinMotion::Plan(distance, fDuration, fSpeed, 360.0f);
        const float start = currentTime();
        const float end = start + fDuration;
        while (end > currentTime()) {
            SetAngle(motion.DistanceAt(currentTime() - start));
            co_yield nullptr;
        }
        SetAngle(motion.distance);
        onFinished();
    }

    // The wheel's angle in degrees, whole turns included (the transform keeps only the direction).
    float angle() const { return m_fAngle; }

    std::vector<T> m_lstItems;
    engine::Ref<engine::Transform> m_transSpinner;
    int m_iMinSpinRound = 20;
    float m_fSpinDuration = 3;
    float m_fSpinSpeed = 1;
    bool m_bUnscaledTime = false;

private:
    void SetAngle(float degrees) {
        m_fAngle = degrees;
        if (m_transSpinner) m_transSpinner->setLocalEulerAngles({0, 0, std::fmod(degrees, 360.0f)});
    }

    float m_fAngle = 0;
};

}  // namespace Zendra

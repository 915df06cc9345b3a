/*
 * Keeps a capped counter that refills with time, working out the refill from a stored start time
 * instead of counting frames. UsePoint stamps that start when a spend drops the counter below the
 * maximum, and Update turns the time since then into points and a countdown. Points and start go
 * through SetValue, so each change reaches the local copy at once.
 */
#include "core/cloud/CloudGenPoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/numbers/FloatExtensions.h"
#include "core/time/TimeManager.h"

namespace Zendra::CloudStore {

CloudGenPoint::CloudGenPoint(std::string argKey, int argMaxValue, float argCoolTime, bool argValidateTime)
    : m_iPoint(argKey, CloudMergeRule::Latest, 0, 0),
      m_datePointGenStart(argKey + POSTFIX_DATE_KEY, CloudMergeRule::Highest, engine::DateTime::MinValue(),
                          engine::DateTime::MinValue()),
      m_iMaxPoint(argMaxValue),
      m_fCooltime(argCoolTime),
      m_bValidateTime(argValidateTime) {}

bool CloudGenPoint::UsePoint(int argPoint) {
    if (argPoint <= 0) return false;
    const int current = point();
    if (current < argPoint) return false;
    m_iPoint.SetValue(current - argPoint);
    // Only crossing the maximum starts a period: with a maximum of 5, going from 6 to 4 does,
    // while 6 to 5 or 4 to 3 leaves the start alone.
    if (current >= m_iMaxPoint && current - argPoint < m_iMaxPoint) m_datePointGenStart.SetValue(TimeManager::Now());
    return true;
}

bool CloudGenPoint::AddPoint(int argPoint) {
    if (argPoint <= 0) return false;
    const int current = point();
    // Tested by subtraction, since the sum itself could overflow.
    if (current > std::numeric_limits<int>::max() - argPoint) return false;
    m_iPoint.SetValue(current + argPoint);
    return true;
}

void CloudGenPoint::Update() {
    const int current = point();
    if (current >= m_iMaxPoint) {
        m_fPointGenRemainTime = 0;
        m_iPointGenRemainTime.setValue(0);
        return;
    }
    const engine::DateTime now = TimeManager::Now();
    double elapsed = (now - m_datePointGenStart.value()).TotalSeconds();
    // With validation on and network time expired, no points are granted, but the countdown below
    // is still computed.
    if (!m_bValidateTime || !TimeManager::isExpiredServerTime()) {
        // Counted in doubles: a never-started period (the smallest date-time) is billions of periods old.
        const double periods = m_fCooltime > 0 ? std::floor(elapsed / m_fCooltime)
                                               : std::numeric_limits<double>::infinity();
        if (periods > 0) {
            const double room = static_cast<double>(m_iMaxPoint) - current;
            // The cast is reached only when periods is below room, so it fits an int: at 3 of 5,
            // four periods give 5 and one gives 4.
            m_iPoint.SetValue(periods >= room ? m_iMaxPoint : current + static_cast<int>(periods));
            m_datePointGenStart.SetValue(now);
            elapsed = m_fCooltime > 0 ? elapsed - periods * m_fCooltime : 0;
        }
    }
    // A start later than now makes elapsed negative; the clamp then shows one full cool-down.
    const float remain = static_cast<float>(std::clamp(static_cast<double>(m_fCooltime) - elapsed, 0.0,
                                                       std::max(0.0, static_cast<double>(m_fCooltime))));
    m_fPointGenRemainTime = remain;
    m_iPointGenRemainTime.setValue(FloatExtensions::RemainSecondsToInt(remain));
}

}  // namespace Zendra::CloudStore

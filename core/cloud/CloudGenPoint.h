#pragma once
// A point counter that regenerates one point per cool-down period up to a maximum, kept in the cloud as
// the points (key, rule Latest) and the start of the current period (key + "_DATE", rule Highest). It
// reads the game clock; the owner calls Update once per frame.
#include <cstdint>
#include <string>

#include "core/cloud/CloudObservableValue.h"
#include "core/cloud/CloudValueDateTime.h"
#include "core/events/ObservableValues.h"

namespace Zendra::CloudStore {

class CloudGenPoint {
public:
    static constexpr const char* POSTFIX_DATE_KEY = "_DATE";

    CloudGenPoint(std::string argKey, int argMaxValue, float argCoolTime, bool argValidateTime);

    int point() const { return m_iPoint.value(); }
    ObEncInt& pointObserver() { return m_iPoint.observer(); }
    // Seconds until the next point.
    float remainTime() const { return m_fPointGenRemainTime; }
    // The same, rounded up to whole seconds.
    ObInt& remainSeconds() { return m_iPointGenRemainTime; }

    // Spends `argPoint` points; a spend that takes a full counter below its maximum starts a generation
    // period. False, with no change, for a non-positive amount or more than there is.
    bool UsePoint(int argPoint);
    // Adds `argPoint` points, past the maximum too. False, with no change, for a non-positive amount or
    // one that the counter cannot hold.
    bool AddPoint(int argPoint);
    void Update();

private:
    CloudObEncInt m_iPoint;
    CloudValueDateTime m_datePointGenStart;
    int m_iMaxPoint;
    float m_fCooltime;
    // Generation stops while the game clock's network time is expired.
    bool m_bValidateTime;
    float m_fPointGenRemainTime = 3.4028235e38f;
    ObInt m_iPointGenRemainTime{0};
};

}  // namespace Zendra::CloudStore

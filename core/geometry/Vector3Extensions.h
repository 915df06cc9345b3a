#pragma once
// Copy-and-change operations on the engine's 3-vector, and its binary serialisation: formatters and
// selectors that carry its surrogate.
#include "engine/math/Vector3.h"
#include "engine/serialization/BinaryFormatter.h"
#include "engine/serialization/SurrogateSelector.h"

namespace Zendra {

class Vector3Extensions {
public:
    // A copy of `source` with one component replaced by `fValue`.
    static engine::Vector3 NewSetX(const engine::Vector3& source, float fValue) { return {fValue, source.y, source.z}; }
    static engine::Vector3 NewSetY(const engine::Vector3& source, float fValue) { return {source.x, fValue, source.z}; }
    static engine::Vector3 NewSetZ(const engine::Vector3& source, float fValue) { return {source.x, source.y, fValue}; }
    // A copy of `source` with `fValue` added to one component.
    static engine::Vector3 NewAddX(const engine::Vector3& source, float fValue) {
        return {source.x + fValue, source.y, source.z};
    }
    static engine::Vector3 NewAddY(const engine::Vector3& source, float fValue) {
        return {source.x, source.y + fValue, source.z};
    }
    static engine::Vector3 NewAddZ(const engine::Vector3& source, float fValue) {
        return {source.x, source.y, source.z + fValue};
    }

    // A copy with each component, an angle in degrees, folded into -180 .. 180 (180 stays 180).
    static engine::Vector3 MakeMinAngle(const engine::Vector3& source);

    // A new formatter whose surrogate selector holds the 3-vector surrogate.
    static engine::BinaryFormatter CreateBinaryFormatter();
    // Registers the 3-vector surrogate in `ss`; nothing for an absent selector.
    static void AddVector3Surrogate(engine::SurrogateSelector* ss);
};

}  // namespace Zendra

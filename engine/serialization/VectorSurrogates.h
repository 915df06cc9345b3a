#pragma once
// The surrogates that give the engine's vectors their serialised shape, a class with the 32-bit float
// members "x", "y" (and "z"); the vectors carry no description of their own, so a formatter writes and
// reads them only when its selector holds these.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/serialization/BinaryClass.h"

namespace engine {

class VectorSurrogates {
public:
    static const BinaryClass<Vector2>& Vector2Surrogate();
    static const BinaryClass<Vector3>& Vector3Surrogate();
};

}  // namespace engine

#pragma once
// Binary serialisation of the engine's 2-vector: formatters and selectors that carry its surrogate.
#include "engine/serialization/BinaryFormatter.h"
#include "engine/serialization/SurrogateSelector.h"

namespace Zendra {

class Vector2Extensions {
public:
    // A new formatter whose surrogate selector holds the 2-vector surrogate.
    static engine::BinaryFormatter CreateBinaryFormatter();
    // Registers the 2-vector surrogate in `ss`; nothing for an absent selector.
    static void AddVector2Surrogate(engine::SurrogateSelector* ss);
};

}  // namespace Zendra

#pragma once
// The JSON form of a 2-component vector, {"x": ..., "y": ...}, for records that carry sizes and positions.
#include "engine/math/Vector2.h"
#include "engine/text/JsonRecord.h"

namespace engine {

JSON_FIELDS(Vector2, x, y)

}  // namespace engine

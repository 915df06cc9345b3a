/*
 * Builds binary formatters that can carry a 2-vector, by registering the engine's surrogate in
 * their selector.
 */
#include "core/geometry/Vector2Extensions.h"

#include <memory>

#include "engine/serialization/VectorSurrogates.h"

namespace Zendra {

engine::BinaryFormatter Vector2Extensions::CreateBinaryFormatter() {
    auto selector = std::make_shared<engine::SurrogateSelector>();
    // Has to come before the move, which leaves the local pointer empty.
    AddVector2Surrogate(selector.get());
    return engine::BinaryFormatter(std::move(selector));
}

void Vector2Extensions::AddVector2Surrogate(engine::SurrogateSelector* ss) {
    if (ss) ss->AddSurrogate(engine::VectorSurrogates::Vector2Surrogate());
}

}  // namespace Zendra

/*
 * Folds the three angles of a vector one by one, and builds binary formatters whose selector
 * carries the 3-vector surrogate.
 */
#include "core/geometry/Vector3Extensions.h"

#include <memory>

#include "core/numbers/FloatExtensions.h"
#include "engine/serialization/VectorSurrogates.h"

namespace Zendra {

engine::Vector3 Vector3Extensions::MakeMinAngle(const engine::Vector3& source) {
    return {FloatExtensions::MakeMinAngle(source.x), FloatExtensions::MakeMinAngle(source.y),
            FloatExtensions::MakeMinAngle(source.z)};
}

engine::BinaryFormatter Vector3Extensions::CreateBinaryFormatter() {
    auto selector = std::make_shared<engine::SurrogateSelector>();
    // The surrogate goes in while the local pointer still owns the selector; the move below hands
    // it to the formatter.
    AddVector3Surrogate(selector.get());
    return engine::BinaryFormatter(std::move(selector));
}

void Vector3Extensions::AddVector3Surrogate(engine::SurrogateSelector* ss) {
    if (ss) ss->AddSurrogate(engine::VectorSurrogates::Vector3Surrogate());
}

}  // namespace Zendra

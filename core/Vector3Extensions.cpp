#include "core/Vector3Extensions.h"

#include <cmath>
#include <memory>

#include "engine/VectorSurrogates.h"

namespace Zendra {

namespace {

// The magnitude is reduced modulo 360, values above 180 lose 360, and the input's sign is put back.
// This is the float fold of the number helpers, kept here until they carry it.
float FoldAngle(float value) {
    const float magnitude = std::fabs(value);
    const float reduced = magnitude - std::floor(magnitude / 360.0f) * 360.0f;
    const float folded = reduced > 180.0f ? reduced - 360.0f : reduced;
    return value >= 0.0f ? folded : -folded;
}

}  // namespace

engine::Vector3 Vector3Extensions::MakeMinAngle(const engine::Vector3& source) {
    return {FoldAngle(source.x), FoldAngle(source.y), FoldAngle(source.z)};
}

engine::BinaryFormatter Vector3Extensions::CreateBinaryFormatter() {
    auto selector = std::make_shared<engine::SurrogateSelector>();
    AddVector3Surrogate(selector.get());
    return engine::BinaryFormatter(std::move(selector));
}

void Vector3Extensions::AddVector3Surrogate(engine::SurrogateSelector* ss) {
    if (ss) ss->AddSurrogate(engine::VectorSurrogates::Vector3Surrogate());
}

}  // namespace Zendra

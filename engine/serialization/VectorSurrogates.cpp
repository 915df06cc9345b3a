/*
 * Builds, once each, the class name, library and member list by which a formatter writes and reads
 * the two vector types.
 */
#include "engine/serialization/VectorSurrogates.h"

#include "engine/serialization/BinaryNames.h"

namespace engine {

const BinaryClass<Vector2>& VectorSurrogates::Vector2Surrogate() {
    // A function-local static is built on the first call and lives until exit, as AddSurrogate,
    // which keeps only the address, demands.
    static const auto surrogate = BinaryClass<Vector2>(BinaryNames::Vector2Class, BinaryNames::EngineLibrary)
                                      .Member("x", &Vector2::x)
                                      .Member("y", &Vector2::y);
    return surrogate;
}

const BinaryClass<Vector3>& VectorSurrogates::Vector3Surrogate() {
    static const auto surrogate = BinaryClass<Vector3>(BinaryNames::Vector3Class, BinaryNames::EngineLibrary)
                                      .Member("x", &Vector3::x)
                                      .Member("y", &Vector3::y)
                                      .Member("z", &Vector3::z);
    return surrogate;
}

}  // namespace engine

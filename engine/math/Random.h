#pragma once
// The engine's random sources, each a fixed algorithm written out so that a seed gives the same
// sequence on every platform and library version:
// - Random, the shared source (xorshift128): integer draws over [min, max), float draws over
//   [min, max]. One seed option makes every run repeatable: Random::SetSeed, or the environment
//   variable GOSTOP_SEED (a decimal 32-bit number) read at the first draw. Without either, the source
//   starts from the clock.
// - SeededRandom, a generator object with its own seed (Knuth's subtractive method, as the platform's
//   seeded generator); the shuffles use one per call.
#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    // An integer in [min, max): max is never drawn; min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max] with both ends possible (the bounds may come in either order).
    static float Range(float min, float max);
    // A float in [0, 1], both ends possible.
    static float value();
    // A point inside the sphere of radius 1 (its surface included), evenly spread over its volume.
    static Vector3 insideUnitSphere();
    // Starts the sequence again from `seed`, as the platform's call of that name does; it does not fix
    // the run's seed by itself (TimeSeed stays on the clock unless SetSeed or GOSTOP_SEED fixed it).
    static void InitState(int seed);
    // Fixes the seed of the run: the sequence starts again from `seed`, and TimeSeed comes from it too.
    static void SetSeed(std::uint32_t seed);
    // Whether SetSeed or GOSTOP_SEED fixed the seed of this run.
    static bool hasFixedSeed();
    // A seed for a generator the system seeds "from the clock" (the shuffles): the clock's ticks, or,
    // when the seed is fixed, the next draw of this source, so that those generators repeat as well.
    static int TimeSeed();
};

class SeededRandom {
public:
    explicit SeededRandom(int seed);

    // An integer in [0, 2147483647).
    int Next();
    // An integer in [0, maxValue); 0 when maxValue <= 0.
    int Next(int maxValue);
    // An integer in [minValue, maxValue); minValue when maxValue <= minValue.
    int Next(int minValue, int maxValue);
    // A number in [0, 1).
    double NextDouble();

private:
    int InternalSample();
    double Sample();
    double SampleForLargeRange();

    std::array<int, 56> m_seedArray{};
    int m_inext = 0;
    int m_inextp = 21;
};

}  // namespace engine

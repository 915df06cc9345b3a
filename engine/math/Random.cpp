#include "engine/math/Random.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

// The shared source is guarded: the main thread draws, but nothing stops a worker from drawing too.
struct SharedSource {
    std::mutex mutex;
    bool started = false;
    bool fixedSeed = false;
    std::uint32_t x = 0, y = 0, z = 0, w = 0;
    std::uint32_t clockSeeds = 0;
};

SharedSource& Shared() {
    static SharedSource source;
    return source;
}

void Seed(SharedSource& s, std::uint32_t seed) {
    // Each word from the one before (the multiplier of the Mersenne Twister's initialisation); the
    // state can never be all zero, which xorshift must avoid.
    s.x = seed;
    s.y = s.x * 1812433253u + 1;
    s.z = s.y * 1812433253u + 1;
    s.w = s.z * 1812433253u + 1;
    s.started = true;
}

std::uint32_t Next(SharedSource& s) {
    const std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

std::uint32_t ClockBits(SharedSource& s) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
    // A counter keeps two seeds taken within one clock tick apart.
    const std::uint64_t mixed = static_cast<std::uint64_t>(now) + 0x9E3779B97F4A7C15ull * ++s.clockSeeds;
    return static_cast<std::uint32_t>(mixed ^ (mixed >> 32));
}

// Called with the lock held; returns a line to log once the lock is released (the log's sink may draw).
std::string EnsureStarted(SharedSource& s) {
    if (s.started) return {};
    std::string warning;
    if (const char* text = std::getenv("GOSTOP_SEED"); text != nullptr && *text != '\0') {
        const std::string_view value(text);
        std::uint32_t seed = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (error == std::errc() && end == value.data() + value.size()) {
            Seed(s, seed);
            s.fixedSeed = true;
            return {};
        }
        warning = "GOSTOP_SEED \"" + std::string(value) +
                  "\" is not a 32-bit decimal number; the seed comes from the clock";
    }
    Seed(s, ClockBits(s));
    return warning;
}

template <class F>
auto WithSource(F&& draw) {
    SharedSource& s = Shared();
    std::string warning;
    decltype(draw(s)) result;
    {
        std::lock_guard lock(s.mutex);
        warning = EnsureStarted(s);
        result = draw(s);
    }
    if (!warning.empty()) Log::Write(LogLevel::Warning, warning);
    return result;
}

float UnitFloat(SharedSource& s) {
    return static_cast<float>(Next(s) & 0x7FFFFFu) / 8388607.0f;
}

}  // namespace

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return WithSource([range, min](SharedSource& s) {
        // Multiply-and-shift with rejection: every value of the range equally likely.
        std::uint64_t product = static_cast<std::uint64_t>(Next(s)) * range;
        auto low = static_cast<std::uint32_t>(product);
        if (low < range) {
            const std::uint32_t threshold = (0u - range) % range;
            while (low < threshold) {
                product = static_cast<std::uint64_t>(Next(s)) * range;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
    });
}

float Random::Range(float min, float max) {
    const float v = value();
    if (v >= 1.0f) return max;
    if (v <= 0.0f) return min;
    return static_cast<float>(min + (static_cast<double>(max) - min) * v);
}

float Random::value() {
    return WithSource([](SharedSource& s) { return UnitFloat(s); });
}

Vector3 Random::insideUnitSphere() {
    // Rejection from the enclosing cube: about half the draws land inside, and the spread stays even.
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

void Random::InitState(int seed) {
    // Started first, so that a GOSTOP_SEED of the run is still seen as fixing it.
    WithSource([seed](SharedSource& s) {
        Seed(s, static_cast<std::uint32_t>(seed));
        return true;
    });
}

void Random::SetSeed(std::uint32_t seed) {
    SharedSource& s = Shared();
    std::lock_guard lock(s.mutex);
    Seed(s, seed);
    s.fixedSeed = true;
}

bool Random::hasFixedSeed() {
    return WithSource([](SharedSource& s) { return s.fixedSeed; });
}

int Random::TimeSeed() {
    return WithSource([](SharedSource& s) { return static_cast<int>(s.fixedSeed ? Next(s) : ClockBits(s)); });
}

// --- SeededRandom ---------------------------------------------------------------------------------

namespace {

constexpr int kBig = INT_MAX;
constexpr int kSeed = 161803398;

// The generator's arithmetic wraps at 32 bits (seeds near the int range reach it); wrapping is
// done explicitly so that it is defined.
int Wrap(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

}  // namespace

SeededRandom::SeededRandom(int seed) {
    const int subtraction = seed == INT_MIN ? INT_MAX : (seed < 0 ? -seed : seed);
    int mj = kSeed - subtraction;
    m_seedArray[55] = mj;
    int mk = 1;
    int ii = 0;
    for (int i = 1; i < 55; ++i) {
        if ((ii += 21) >= 55) ii -= 55;
        m_seedArray[ii] = mk;
        mk = Wrap(static_cast<std::int64_t>(mj) - mk);
        if (mk < 0) mk = Wrap(static_cast<std::int64_t>(mk) + kBig);
        mj = m_seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            int n = i + 30;
            if (n >= 55) n -= 55;
            m_seedArray[i] = Wrap(static_cast<std::int64_t>(m_seedArray[i]) - m_seedArray[1 + n]);
            if (m_seedArray[i] < 0) m_seedArray[i] = Wrap(static_cast<std::int64_t>(m_seedArray[i]) + kBig);
        }
    }
    m_inext = 0;
    m_inextp = 21;
}

int SeededRandom::InternalSample() {
    int next = m_inext;
    int nextp = m_inextp;
    if (++next >= 56) next = 1;
    if (++nextp >= 56) nextp = 1;
    int result = Wrap(static_cast<std::int64_t>(m_seedArray[next]) - m_seedArray[nextp]);
    if (result == kBig) --result;
    if (result < 0) result = Wrap(static_cast<std::int64_t>(result) + kBig);
    m_seedArray[next] = result;
    m_inext = next;
    m_inextp = nextp;
    return result;
}

double SeededRandom::Sample() {
    return InternalSample() * (1.0 / kBig);
}

double SeededRandom::SampleForLargeRange() {
    // One sample is 31 bits; a range above the int range takes a second for the sign.
    int result = InternalSample();
    if (InternalSample() % 2 == 0) result = -result;
    double d = result;
    d += kBig - 1;
    d /= 2.0 * static_cast<unsigned>(kBig) - 1;
    return d;
}

int SeededRandom::Next() {
    return InternalSample();
}

int SeededRandom::Next(int maxValue) {
    if (maxValue <= 0) return 0;
    return static_cast<int>(Sample() * maxValue);
}

int SeededRandom::Next(int minValue, int maxValue) {
    if (maxValue <= minValue) return minValue;
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range <= kBig) return static_cast<int>(Sample() * static_cast<double>(range)) + minValue;
    return static_cast<int>(static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range)) +
                            minValue);
}

double SeededRandom::NextDouble() {
    return Sample();
}

}  // namespace engine

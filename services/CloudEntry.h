#pragma once
// One key of the game service's cloud key-value data set: its kind, its merge rule, its value bytes and
// the time it was last written; the byte form of each of the seven kinds; and the merge decision that
// a cloud load and a cloud save make key by key.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace services {

// Which copy of a key the service keeps when the device's and the cloud's differ.
enum class MergeRule : std::int16_t { Latest = 0, Highest = 1, Lowest = 2 };

enum class CloudKind : std::uint8_t { Bool = 1, Int = 2, Long = 3, Float = 4, Double = 5, DateTime = 6, String = 7 };

struct CloudEntry {
    CloudKind kind = CloudKind::String;
    MergeRule rule = MergeRule::Latest;
    // The value in the byte form of its kind (see CloudCodec).
    std::string bytes;
    // UTC ticks of the last write that changed the value; 0 for a value never written.
    std::int64_t writeTime = 0;

    bool operator==(const CloudEntry&) const = default;
};

using CloudEntries = std::map<std::string, CloudEntry>;

bool IsKnownRule(MergeRule rule);
bool IsKnownKind(CloudKind kind);
const char* ToString(MergeRule rule);
const char* ToString(CloudKind kind);

// The byte form of each kind: bool one byte 0 or 1; int, long, float, double and date-time (its ticks)
// little-endian; text its UTF-8 bytes. Decoding gives none for bytes that are no value of the kind.
template <class T>
struct CloudCodec;

template <>
struct CloudCodec<bool> {
    static constexpr CloudKind kind = CloudKind::Bool;
    static std::string Encode(bool value);
    static std::optional<bool> Decode(std::string_view bytes);
};
template <>
struct CloudCodec<std::int32_t> {
    static constexpr CloudKind kind = CloudKind::Int;
    static std::string Encode(std::int32_t value);
    static std::optional<std::int32_t> Decode(std::string_view bytes);
};
template <>
struct CloudCodec<std::int64_t> {
    static constexpr CloudKind kind = CloudKind::Long;
    static std::string Encode(std::int64_t value);
    static std::optional<std::int64_t> Decode(std::string_view bytes);
};
template <>
struct CloudCodec<float> {
    static constexpr CloudKind kind = CloudKind::Float;
    static std::string Encode(float value);
    static std::optional<float> Decode(std::string_view bytes);
};
template <>
struct CloudCodec<double> {
    static constexpr CloudKind kind = CloudKind::Double;
    static std::string Encode(double value);
    static std::optional<double> Decode(std::string_view bytes);
};
template <>
struct CloudCodec<engine::DateTime> {
    static constexpr CloudKind kind = CloudKind::DateTime;
    // Only the ticks travel; a date read back has no kind.
    static std::string Encode(const engine::DateTime& value);
    static std::optional<engine::DateTime> Decode(std::string_view bytes);
};
template <>
struct CloudCodec<std::string> {
    static constexpr CloudKind kind = CloudKind::String;
    static std::string Encode(const std::string& value) { return value; }
    static std::optional<std::string> Decode(std::string_view bytes) { return std::string(bytes); }
};

// True when `bytes` are a value of `kind`.
bool IsValidValue(CloudKind kind, std::string_view bytes);

// Whether `incoming` takes the place of `kept` under `rule`: Latest, when it was written later (or at
// the same time, with `tieReplaces`); Highest, when it is greater; Lowest, when it is smaller. A NaN
// never wins and loses to any number; entries of different kinds never replace each other.
bool Replaces(MergeRule rule, const CloudEntry& kept, const CloudEntry& incoming, bool tieReplaces);

}  // namespace services

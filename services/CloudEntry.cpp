#include "services/CloudEntry.h"

#include <bit>
#include <cmath>
#include <compare>

namespace services {

namespace {

template <class U>
std::string LittleEndian(U value) {
    std::string bytes(sizeof(U), '\0');
    for (std::size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

template <class U>
std::optional<U> FromLittleEndian(std::string_view bytes) {
    if (bytes.size() != sizeof(U)) return std::nullopt;
    U value = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i)
        value |= static_cast<U>(static_cast<U>(static_cast<unsigned char>(bytes[i])) << (8 * i));
    return value;
}

// The order of two values of one kind; none when either is no value of it or the floats are unordered.
std::optional<std::partial_ordering> Order(CloudKind kind, std::string_view a, std::string_view b) {
    auto compare = [](const auto& x, const auto& y) -> std::optional<std::partial_ordering> {
        if (!x || !y) return std::nullopt;
        return *x <=> *y;
    };
    switch (kind) {
        case CloudKind::Bool: return compare(CloudCodec<bool>::Decode(a), CloudCodec<bool>::Decode(b));
        case CloudKind::Int: return compare(CloudCodec<std::int32_t>::Decode(a), CloudCodec<std::int32_t>::Decode(b));
        case CloudKind::Long: return compare(CloudCodec<std::int64_t>::Decode(a), CloudCodec<std::int64_t>::Decode(b));
        case CloudKind::Float: return compare(CloudCodec<float>::Decode(a), CloudCodec<float>::Decode(b));
        case CloudKind::Double: return compare(CloudCodec<double>::Decode(a), CloudCodec<double>::Decode(b));
        case CloudKind::DateTime: {
            auto x = CloudCodec<engine::DateTime>::Decode(a);
            auto y = CloudCodec<engine::DateTime>::Decode(b);
            if (!x || !y) return std::nullopt;
            return x->Ticks() <=> y->Ticks();
        }
        case CloudKind::String: return a <=> b;
    }
    return std::nullopt;
}

bool IsNaN(CloudKind kind, std::string_view bytes) {
    if (kind == CloudKind::Float) {
        auto v = CloudCodec<float>::Decode(bytes);
        return v && std::isnan(*v);
    }
    if (kind == CloudKind::Double) {
        auto v = CloudCodec<double>::Decode(bytes);
        return v && std::isnan(*v);
    }
    return false;
}

}  // namespace

bool IsKnownRule(MergeRule rule) {
    return rule == MergeRule::Latest || rule == MergeRule::Highest || rule == MergeRule::Lowest;
}

bool IsKnownKind(CloudKind kind) {
    const auto value = static_cast<std::uint8_t>(kind);
    return value >= static_cast<std::uint8_t>(CloudKind::Bool) && value <= static_cast<std::uint8_t>(CloudKind::String);
}

const char* ToString(MergeRule rule) {
    switch (rule) {
        case MergeRule::Latest: return "Latest";
        case MergeRule::Highest: return "Highest";
        case MergeRule::Lowest: return "Lowest";
    }
    return "unknown";
}

const char* ToString(CloudKind kind) {
    switch (kind) {
        case CloudKind::Bool: return "bool";
        case CloudKind::Int: return "int";
        case CloudKind::Long: return "long";
        case CloudKind::Float: return "float";
        case CloudKind::Double: return "double";
        case CloudKind::DateTime: return "date-time";
        case CloudKind::String: return "text";
    }
    return "unknown";
}

std::string CloudCodec<bool>::Encode(bool value) { return std::string(1, value ? '\1' : '\0'); }
std::optional<bool> CloudCodec<bool>::Decode(std::string_view bytes) {
    if (bytes.size() != 1 || (bytes[0] != '\0' && bytes[0] != '\1')) return std::nullopt;
    return bytes[0] == '\1';
}

std::string CloudCodec<std::int32_t>::Encode(std::int32_t value) {
    return LittleEndian(static_cast<std::uint32_t>(value));
}
std::optional<std::int32_t> CloudCodec<std::int32_t>::Decode(std::string_view bytes) {
    auto raw = FromLittleEndian<std::uint32_t>(bytes);
    if (!raw) return std::nullopt;
    return static_cast<std::int32_t>(*raw);
}

std::string CloudCodec<std::int64_t>::Encode(std::int64_t value) {
    return LittleEndian(static_cast<std::uint64_t>(value));
}
std::optional<std::int64_t> CloudCodec<std::int64_t>::Decode(std::string_view bytes) {
    auto raw = FromLittleEndian<std::uint64_t>(bytes);
    if (!raw) return std::nullopt;
    return static_cast<std::int64_t>(*raw);
}

std::string CloudCodec<float>::Encode(float value) { return LittleEndian(std::bit_cast<std::uint32_t>(value)); }
std::optional<float> CloudCodec<float>::Decode(std::string_view bytes) {
    auto raw = FromLittleEndian<std::uint32_t>(bytes);
    if (!raw) return std::nullopt;
    return std::bit_cast<float>(*raw);
}

std::string CloudCodec<double>::Encode(double value) { return LittleEndian(std::bit_cast<std::uint64_t>(value)); }
std::optional<double> CloudCodec<double>::Decode(std::string_view bytes) {
    auto raw = FromLittleEndian<std::uint64_t>(bytes);
    if (!raw) return std::nullopt;
    return std::bit_cast<double>(*raw);
}

std::string CloudCodec<engine::DateTime>::Encode(const engine::DateTime& value) {
    return LittleEndian(static_cast<std::uint64_t>(value.Ticks()));
}
std::optional<engine::DateTime> CloudCodec<engine::DateTime>::Decode(std::string_view bytes) {
    auto raw = FromLittleEndian<std::uint64_t>(bytes);
    if (!raw) return std::nullopt;
    return engine::DateTime::FromTicks(static_cast<std::int64_t>(*raw));
}

bool IsValidValue(CloudKind kind, std::string_view bytes) {
    switch (kind) {
        case CloudKind::Bool: return CloudCodec<bool>::Decode(bytes).has_value();
        case CloudKind::Int:
        case CloudKind::Float: return bytes.size() == 4;
        case CloudKind::Long:
        case CloudKind::Double: return bytes.size() == 8;
        case CloudKind::DateTime: return CloudCodec<engine::DateTime>::Decode(bytes).has_value();
        case CloudKind::String: return true;
    }
    return false;
}

bool Replaces(MergeRule rule, const CloudEntry& kept, const CloudEntry& incoming, bool tieReplaces) {
    if (kept.kind != incoming.kind) return false;
    switch (rule) {
        case MergeRule::Latest:
            return incoming.writeTime > kept.writeTime || (tieReplaces && incoming.writeTime == kept.writeTime);
        case MergeRule::Highest:
        case MergeRule::Lowest: {
            if (IsNaN(incoming.kind, incoming.bytes)) return false;
            if (IsNaN(kept.kind, kept.bytes)) return IsValidValue(incoming.kind, incoming.bytes);
            const auto order = Order(kept.kind, incoming.bytes, kept.bytes);
            if (!order) return false;
            return rule == MergeRule::Highest ? *order > 0 : *order < 0;
        }
    }
    return false;
}

}  // namespace services

#pragma once
// The codes of the binary object-graph format (MS-NRBF) that the serialiser uses, and the kinds of member
// and list-element value it carries: truth values, 32- and 64-bit integers, 32- and 64-bit floats, texts.
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace engine {

// Record types (the first byte of every record).
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// The declared type of a class member.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Primitive types; only those of BinaryKind are read or written.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Double = 6,
    Int32 = 8,
    Int64 = 9,
    Single = 11,
};

// The kinds of value the serialiser carries; the order is that of BinaryValue's alternatives.
enum class BinaryKind : std::uint8_t { Boolean, Int32, Int64, Single, Double, String };

using BinaryValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;

inline BinaryKind KindOf(const BinaryValue& value) { return static_cast<BinaryKind>(value.index()); }

// The primitive type of a non-text kind.
inline PrimitiveType PrimitiveOf(BinaryKind kind) {
    switch (kind) {
        case BinaryKind::Boolean: return PrimitiveType::Boolean;
        case BinaryKind::Int32: return PrimitiveType::Int32;
        case BinaryKind::Int64: return PrimitiveType::Int64;
        case BinaryKind::Single: return PrimitiveType::Single;
        default: return PrimitiveType::Double;
    }
}

// Which C++ types map to which kind: bool, 32- and 64-bit signed integers, float, double, std::string.
template <class M>
concept BinaryScalar =
    std::same_as<M, bool> || std::same_as<M, float> || std::same_as<M, double> || std::same_as<M, std::string> ||
    (std::is_integral_v<M> && std::is_signed_v<M> && (sizeof(M) == 4 || sizeof(M) == 8));

template <BinaryScalar M>
constexpr BinaryKind BinaryKindOf() {
    if constexpr (std::same_as<M, bool>) return BinaryKind::Boolean;
    else if constexpr (std::same_as<M, float>) return BinaryKind::Single;
    else if constexpr (std::same_as<M, double>) return BinaryKind::Double;
    else if constexpr (std::same_as<M, std::string>) return BinaryKind::String;
    else if constexpr (sizeof(M) == 4) return BinaryKind::Int32;
    else return BinaryKind::Int64;
}

template <BinaryScalar M>
BinaryValue ToBinaryValue(const M& value) {
    if constexpr (std::same_as<M, bool> || std::same_as<M, float> || std::same_as<M, double> ||
                  std::same_as<M, std::string>)
        return BinaryValue(value);
    else if constexpr (sizeof(M) == 4)
        return BinaryValue(static_cast<std::int32_t>(value));
    else
        return BinaryValue(static_cast<std::int64_t>(value));
}

// `value` must hold the kind BinaryKindOf<M>().
template <BinaryScalar M>
M FromBinaryValue(BinaryValue&& value) {
    if constexpr (std::same_as<M, bool> || std::same_as<M, float> || std::same_as<M, double> ||
                  std::same_as<M, std::string>)
        return std::get<M>(std::move(value));
    else if constexpr (sizeof(M) == 4)
        return static_cast<M>(std::get<std::int32_t>(value));
    else
        return static_cast<M>(std::get<std::int64_t>(value));
}

}  // namespace engine

#pragma once
// The class and library names that the binary object serialiser writes and expects, in one place: stored
// records carry them, so a change here makes every earlier record unreadable.
#include <string>
#include <string_view>

#include "engine/serialization/BinaryFormat.h"

namespace engine::BinaryNames {

// The library of the game's own records.
inline constexpr std::string_view GameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The platform's core library: it holds the primitive types and List<T>, and its classes are written
// without a library record.
inline constexpr std::string_view CoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The engine's library, which holds the vector types.
inline constexpr std::string_view EngineLibrary = "engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view Vector2Class = "engine.Vector2";
inline constexpr std::string_view Vector3Class = "engine.Vector3";

// Element type names of the lists the serialiser handles.
inline constexpr std::string_view BooleanType = "System.Boolean";
inline constexpr std::string_view Int32Type = "System.Int32";
inline constexpr std::string_view Int64Type = "System.Int64";
inline constexpr std::string_view SingleType = "System.Single";
inline constexpr std::string_view DoubleType = "System.Double";
inline constexpr std::string_view StringType = "System.String";

inline std::string_view ElementType(BinaryKind kind) {
    switch (kind) {
        case BinaryKind::Boolean: return BooleanType;
        case BinaryKind::Int32: return Int32Type;
        case BinaryKind::Int64: return Int64Type;
        case BinaryKind::Single: return SingleType;
        case BinaryKind::Double: return DoubleType;
        default: return StringType;
    }
}

// The members of a List<T>, in the order they are written.
inline constexpr std::string_view ListItems = "_items";
inline constexpr std::string_view ListSize = "_size";
inline constexpr std::string_view ListVersion = "_version";

// "System.Collections.Generic.List`1[[<element type>, <core library>]]".
inline std::string ListClass(std::string_view elementType) {
    std::string name = "System.Collections.Generic.List`1[[";
    name += elementType;
    name += ", ";
    name += CoreLibrary;
    name += "]]";
    return name;
}

inline std::string ListClass(BinaryKind element) { return ListClass(ElementType(element)); }

// A type as a generic type argument names it: "<class>, <library>"; "" stands for the core library.
inline std::string TypeArgument(std::string_view className, std::string_view libraryName) {
    std::string name(className);
    name += ", ";
    name += libraryName.empty() ? CoreLibrary : libraryName;
    return name;
}

inline std::string TypeArgument(BinaryKind kind) { return TypeArgument(ElementType(kind), CoreLibrary); }

// The members of a Dictionary<K, V>, in the order they are written; a dictionary that never held an
// entry has no KeyValuePairs member.
inline constexpr std::string_view MapVersion = "Version";
inline constexpr std::string_view MapComparer = "Comparer";
inline constexpr std::string_view MapHashSize = "HashSize";
inline constexpr std::string_view MapPairs = "KeyValuePairs";

// The members of a KeyValuePair<K, V>.
inline constexpr std::string_view PairKey = "key";
inline constexpr std::string_view PairValue = "value";

// "System.Collections.Generic.Dictionary`2[[<key argument>],[<value argument>]]".
inline std::string MapClass(std::string_view keyArgument, std::string_view valueArgument) {
    return "System.Collections.Generic.Dictionary`2[[" + std::string(keyArgument) + "],[" + std::string(valueArgument) +
           "]]";
}

// The default equality comparer a dictionary writes for its keys: the generic comparer, for text keys too
// (the platform writes its text comparers under this name so that every version reads them).
inline std::string MapComparerClass(std::string_view keyArgument) {
    return "System.Collections.Generic.GenericEqualityComparer`1[[" + std::string(keyArgument) + "]]";
}

// "System.Collections.Generic.KeyValuePair`2[[<key argument>],[<value argument>]]"; the pair array's
// declared type is this name followed by "[]".
inline std::string MapPairClass(std::string_view keyArgument, std::string_view valueArgument) {
    return "System.Collections.Generic.KeyValuePair`2[[" + std::string(keyArgument) + "],[" +
           std::string(valueArgument) + "]]";
}

}  // namespace engine::BinaryNames

#pragma once
// Writes one object graph in the binary object-graph format (MS-NRBF), byte for byte as the platform's
// binary formatter writes it: the stream header, the library record, the root object with its member
// names and types, the objects it refers to, the message end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/BinaryFormat.h"

namespace engine {

// One member of an object as written: its name and its value (the value's kind is the member's type).
struct BinaryMember {
    std::string name;
    BinaryValue value;
};

// One entry of a map as written: its key and its value, or for a map of records the value's members.
struct BinaryMapEntry {
    BinaryValue key;
    BinaryValue value;
    std::vector<BinaryMember> record;
};

// The class of a map's record values: its name and its library ("" for the core library).
struct BinaryRecordClass {
    std::string className;
    std::string libraryName;
};

class BinaryWriter {
public:
    // A graph whose root is an object of `className` from `libraryName` ("" for a class of the platform's
    // core library) with `members` in order. Text members are written as string objects after the
    // object's record. False (with `out` unchanged) when a text or a count is beyond the format's range.
    static bool WriteObject(std::string_view className, std::string_view libraryName,
                            const std::vector<BinaryMember>& members, std::vector<std::uint8_t>& out);

    // A graph whose root is a List<T> of `items`, written as a list made from its items: capacity equal
    // to the count, version 0. False (with `out` unchanged) when an item is not of kind `element`.
    static bool WriteList(BinaryKind element, const std::vector<BinaryValue>& items, std::vector<std::uint8_t>& out);

    // A graph whose root is a Dictionary<K, V> of `entries` (keys of kind `key`, each once), written as a
    // dictionary filled by adding them in order: version the count, the default comparer, the pairs in an
    // array of KeyValuePair objects; an empty map has no pair array. The values are of kind `value`, or
    // records of `valueClass` when it is given, each written after the array. Object ids, the place of the
    // values' library record and the hash size (the smallest prime of at least the count, and at least 3)
    // are this writer's choice, as the format allows; readers go by ids, not places. False (with `out`
    // unchanged) when a key or value is not of its kind or a text or a count is beyond the format's range.
    static bool WriteMap(BinaryKind key, BinaryKind value, const BinaryRecordClass* valueClass,
                         const std::vector<BinaryMapEntry>& entries, std::vector<std::uint8_t>& out);
};

}  // namespace engine

#pragma once
// Writes one object graph in the binary object-graph format (MS-NRBF), byte for byte as the platform's
// binary formatter writes it: the stream header, the library record, the root object with its member
// names and types, the objects it refers to, the message end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/BinaryFormat.h"

namespace engine {

// One member of an object as written: its name and its value (the value's kind is the member's type).
struct BinaryMember {
    std::string name;
    BinaryValue value;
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
};

}  // namespace engine

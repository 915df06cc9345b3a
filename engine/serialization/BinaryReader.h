#pragma once
// Reads one object graph of the binary object-graph format (MS-NRBF) into plain nodes, and binds the root
// to an expected shape. The bytes may come from the player's own storage, so the reader accepts only the
// records the serialiser's shapes use, checks every length and count against the bytes left, never makes
// anything from a type name in the stream (names are only compared with the expected ones) and reports
// anything else as a failure with a reason.
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/serialization/BinaryFormat.h"

namespace engine {

struct BinaryNull {};
struct BinaryRef {
    std::int32_t id;
};

// A member's or an array element's value as read: nothing, a primitive, or the id of another object.
using BinaryField = std::variant<BinaryNull, bool, std::int32_t, std::int64_t, float, double, BinaryRef>;

struct BinaryMemberRead {
    std::string name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32;  // for Primitive and PrimitiveArray members
    // For SystemClass and Class members: the declared class, and its library ("" for the core library).
    std::string typeName;
    std::string typeLibrary;
    BinaryField value;
};

// One object of the graph.
struct BinaryNode {
    enum class Kind : std::uint8_t { Object, String, PrimitiveArray, StringArray, ObjectArray };
    Kind kind = Kind::Object;
    // Object: its class, its library ("" for a class of the core library), its members in stream order.
    // ObjectArray: the class of its elements, in className and libraryName.
    std::string className;
    std::string libraryName;
    std::vector<BinaryMemberRead> members;
    // String.
    std::string text;
    // PrimitiveArray: the element type and every element. StringArray and ObjectArray: the length and, in
    // index order, the elements that are not null as (index, id of the element).
    PrimitiveType elementType = PrimitiveType::Int32;
    std::int32_t length = 0;
    std::vector<BinaryField> values;
    std::vector<std::pair<std::int32_t, std::int32_t>> elements;
};

class BinaryGraph {
public:
    std::int32_t rootId() const { return m_rootId; }
    const BinaryNode* Find(std::int32_t id) const;

    // The root as an object of `className` from `libraryName` whose members are exactly `expected` (by
    // name, in any order, each of its kind); `values` receives them in the order of `expected`.
    bool ReadObject(std::string_view className, std::string_view libraryName,
                    const std::vector<std::pair<std::string, BinaryKind>>& expected, std::vector<BinaryValue>& values,
                    std::string& error) const;

    // The object `id` as ReadObject reads the root.
    bool ReadObjectAt(std::int32_t id, std::string_view className, std::string_view libraryName,
                      const std::vector<std::pair<std::string, BinaryKind>>& expected, std::vector<BinaryValue>& values,
                      std::string& error) const;

    // The root as a List<T> of `element` items.
    bool ReadList(BinaryKind element, std::vector<BinaryValue>& items, std::string& error) const;

    // The root as a Dictionary<K, V> with `key` keys and values of `valueType` (a type argument as
    // BinaryNames::TypeArgument writes it): the keys in stream order, each distinct, and for a scalar
    // value (`valueKind` given) the values, for a record value (`valueClass` and `valueLibrary` given,
    // `valueKind` null) the ids of the value objects, to be read with ReadObjectAt.
    bool ReadMap(BinaryKind key, std::string_view valueType, const BinaryKind* valueKind, std::string_view valueClass,
                 std::string_view valueLibrary, std::vector<BinaryValue>& keys, std::vector<BinaryValue>& values,
                 std::vector<std::int32_t>& valueIds, std::string& error) const;

private:
    friend class BinaryReader;
    const BinaryNode* Root(std::string& error) const;
    const std::string* TextOf(std::int32_t id) const;
    bool ScalarOf(const BinaryMemberRead& member, BinaryKind kind, BinaryValue& value, std::string& error) const;
    bool ReadNode(const BinaryNode& node, std::string_view className, std::string_view libraryName,
                  const std::vector<std::pair<std::string, BinaryKind>>& expected, std::vector<BinaryValue>& values,
                  std::string& error) const;

    std::int32_t m_rootId = 0;
    std::unordered_map<std::int32_t, BinaryNode> m_nodes;
};

class BinaryReader {
public:
    // Parses `bytes` up to the message end (bytes after it are not read). False, with the reason in
    // `error`, for anything but a well-formed graph of the supported records.
    static bool Read(std::span<const std::uint8_t> bytes, BinaryGraph& graph, std::string& error);

    // The same from `stream`, taking its bytes up to and including the message end and no further, so
    // that a graph written after it is there for the next read. After a failure the stream may be left
    // anywhere.
    static bool Read(std::istream& stream, BinaryGraph& graph, std::string& error);

private:
    template <class Input>
    static bool ReadGraph(Input& input, BinaryGraph& graph, std::string& error);
};

}  // namespace engine

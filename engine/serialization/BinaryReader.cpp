/*
 * Turns the bytes of one serialised graph into a table of nodes keyed by object id, then checks
 * that table against the shape a caller expects and copies its values out. The parser runs first
 * and knows only record kinds, counts and ids; objects point at each other by id, and those ids
 * are looked up only once the message end has been read, so a reference may name a later record.
 * The graph's reading methods come second and compare class names, libraries, member names and
 * types exactly. They collect results in locals and hand them over at the end, so a refused shape
 * leaves the caller's values as they were.
 */
#include "engine/serialization/BinaryReader.h"

#include <algorithm>
#include <bit>
#include <istream>
#include <new>
#include <set>
#include <stdexcept>

#include "engine/serialization/BinaryNames.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Checked before the member table is allocated, so the largest class head makes room for 1024
// members.
constexpr std::int32_t kMaxMembers = 1024;
// Counts object and object-array records open inside one another: the 64th level is still read and
// the 65th is refused.
constexpr int kMaxDepth = 64;
// Allowance of copied class description per byte of input. A class record that names an earlier
// one takes nine bytes before its values (type, id, metadata id), which alone earns 9 * 128 = 1152
// bytes of copying.
constexpr std::size_t kCopyFactor = 128;
// A stream is read in pieces of this size, so a length that the stream does not hold costs no more
// memory than the bytes the stream has.
constexpr std::size_t kStreamPiece = std::size_t{1} << 16;

// Bytes one value takes in the stream. The default covers Int64 and Double, the only others that
// PrimitiveCode lets through; a new primitive type of another width needs its own case here.
std::size_t SizeOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return 1;
        case PrimitiveType::Int32:
        case PrimitiveType::Single: return 4;
        default: return 8;
    }
}

// A single-use recursive reader over either a fixed span or a stream. The helpers return false on
// failure and callers pass that straight up, so the first failure ends the run with its reason in
// the error text. Nodes go directly into the caller's map, which therefore holds a partial graph
// after a failure; ReadGraph clears it.
class Parser {
public:
    // The span, the map, the root id and the error text are all borrowed, so they must outlive the
    // parser. Without a stream, Has can only compare against what the span holds.
    Parser(std::span<const std::uint8_t> bytes, std::unordered_map<std::int32_t, BinaryNode>& nodes,
           std::int32_t& rootId, std::string& error)
        : m_bytes(bytes), m_nodes(nodes), m_rootId(rootId), m_error(error) {}

    // Takes bytes from `stream` only as the records ask for them, so the stream is left just after the
    // message end. Where a count says how many bytes at least must follow, those are taken at once: a
    // well-formed graph reads them anyway.
    Parser(std::istream& stream, std::unordered_map<std::int32_t, BinaryNode>& nodes, std::int32_t& rootId,
           std::string& error)
        : m_stream(&stream), m_nodes(nodes), m_rootId(rootId), m_error(error) {}

    // Reads the header and then top-level records until the message end, which is the only way to
    // succeed. Bytes of a span after that record are not looked at. The root id is stored but not
    // checked here, since its object comes later; BinaryGraph::Root does that.
    bool Run() {
        std::uint8_t type;
        if (!U8(type)) return false;
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            return Fail("the stream does not start with a header");
        std::int32_t headerId, major, minor;
        // The order is fixed by the format: root id, header id, major and minor version. The
        // header id is read only to step over it.
        if (!I32(m_rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unknown format version");
        for (;;) {
            if (!U8(type)) return false;
            std::int32_t id;
            switch (static_cast<RecordType>(type)) {
                case RecordType::MessageEnd: return true;
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    break;
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                // All three class records share one path; ClassRecord uses the type to tell where
                // the class description comes from.
                case RecordType::ClassWithId:
                    if (!ClassRecord(static_cast<RecordType>(type), id)) return false;
                    break;
                case RecordType::BinaryArray:
                    if (!ObjectArrayRecord(id)) return false;
                    break;
                case RecordType::BinaryObjectString:
                    if (!StringRecord(id)) return false;
                    break;
                case RecordType::ArraySinglePrimitive:
                    if (!PrimitiveArrayRecord(id)) return false;
                    break;
                case RecordType::ArraySingleString:
                    if (!StringArrayRecord(id)) return false;
                    break;
                default: return Fail("unsupported record type " + std::to_string(type));
            }
        }
    }

private:
    // Relies on m_pos never passing the end of m_bytes: each read checks with Need before it
    // advances, otherwise this unsigned subtraction would wrap to a huge number.
    std::size_t Left() const { return m_bytes.size() - m_pos; }

    bool Fail(const std::string& reason) {
        // Only the first reason is kept, because the callers of a failed helper may call Fail
        // again with a vaguer one. The position is where reading stood, after any bytes already
        // consumed: a wrong first byte is reported at byte 1.
        if (m_error.empty()) m_error = reason + " (at byte " + std::to_string(m_pos) + ")";
        return false;
    }

    bool Need(std::size_t count) { return Has(count) ? true : Fail("the stream ends early"); }

    // Whether `count` more bytes are there, taking them from the stream when there is one.
    bool Has(std::size_t count) {
        if (count <= Left()) return true;
        if (!m_stream) return false;
        // Only the shortfall is fetched, since taking more would eat into whatever follows the
        // graph in the stream. A shortfall of 100000 bytes is read as 65536 and then 34464.
        std::size_t more = count - Left();
        while (more > 0) {
            const std::size_t piece = std::min(more, kStreamPiece);
            const std::size_t old = m_taken.size();
            m_taken.resize(old + piece);
            m_stream->read(reinterpret_cast<char*>(m_taken.data() + old),
                           static_cast<std::streamsize>(piece));
            const auto got = static_cast<std::size_t>(m_stream->gcount());
            // A short read leaves zero-filled space at the end, which must be cut off so that
            // m_bytes covers real input only.
            m_taken.resize(old + got);
            // Growing the vector may move its storage, so the view is renewed after each piece.
            // Positions are kept as an index and not a pointer for the same reason.
            m_bytes = m_taken;
            if (got < piece) return false;
            more -= piece;
        }
        return true;
    }

    bool U8(std::uint8_t& value) {
        if (!Need(1)) return false;
        value = m_bytes[m_pos++];
        return true;
    }

    // Assembles a little-endian number of up to eight bytes, whatever the byte order of the
    // machine: 01 02 00 00 gives 1 + 2 * 256 = 513.
    bool Unsigned(std::uint64_t& value, std::size_t count) {
        if (!Need(count)) return false;
        value = 0;
        for (std::size_t i = 0; i < count; ++i) value |= static_cast<std::uint64_t>(m_bytes[m_pos + i]) << (8 * i);
        m_pos += count;
        return true;
    }

    bool I32(std::int32_t& value) {
        std::uint64_t raw;
        if (!Unsigned(raw, 4)) return false;
        // Narrowing through the unsigned type keeps the bit pattern, so FF FF FF FF becomes -1.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        return true;
    }

    // Zero is refused as an id, while negative ids pass and are ordinary keys of the node map.
    bool Id(std::int32_t& id) {
        if (!I32(id)) return false;
        return id != 0 ? true : Fail("object id 0");
    }

    // Reads a count and, when each counted item must take at least bytesEach bytes, makes sure
    // that many follow before the caller allocates for them. A count of 1000 with three bytes each
    // needs 3000 bytes left.
    bool Count(std::int32_t& count, std::size_t bytesEach) {
        if (!I32(count)) return false;
        if (count < 0) return Fail("negative count");
        if (bytesEach != 0 && !Has(static_cast<std::size_t>(count) * bytesEach))
            return Fail("a count larger than the bytes left");
        return true;
    }

    // The length comes first in groups of seven bits, lowest group first, with the high bit set
    // while more follow: AC 02 is 0x2C + (2 << 7) = 44 + 256 = 300 bytes. The length counts bytes,
    // not characters, and zero gives an empty text.
    bool Text(std::string& text) {
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            std::uint8_t byte;
            if (!U8(byte)) return false;
            // Four groups already hold 28 bits, so the fifth may add only three more and must be
            // the last. This caps a length at 31 bits and also ends the loop, as a fifth byte with
            // its high bit set is refused.
            if (group == 4 && (byte & 0xF8) != 0) return Fail("text length out of range");
            length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
            if ((byte & 0x80) == 0) break;
        }
        if (!Need(length)) return false;
        text.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
        m_pos += length;
        // Texts read here reach the screens, so a malformed one is refused rather than passed on.
        return Utf8::IsValid(text) ? true : Fail("a text that is not UTF-8");
    }

    // Accepts only the five types that the rest of the parser can size and decode. SizeOf and
    // Primitive have no failure path for an unknown type, so each type code from the stream has to
    // pass through here first.
    bool PrimitiveCode(PrimitiveType& type) {
        std::uint8_t code;
        if (!U8(code)) return false;
        switch (static_cast<PrimitiveType>(code)) {
            case PrimitiveType::Boolean:
            case PrimitiveType::Int32:
            case PrimitiveType::Int64:
            case PrimitiveType::Single:
            case PrimitiveType::Double: type = static_cast<PrimitiveType>(code); return true;
        }
        return Fail("unsupported primitive type " + std::to_string(code));
    }

    // Stores the value under the exact C++ type of its stream type. ToValue and the std::get calls
    // on sizes depend on that pairing. Any non-zero byte counts as true for a Boolean.
    bool Primitive(PrimitiveType type, BinaryField& value) {
        std::uint64_t raw;
        if (!Unsigned(raw, SizeOf(type))) return false;
        switch (type) {
            case PrimitiveType::Boolean: value = raw != 0; break;
            case PrimitiveType::Int32: value = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw)); break;
            case PrimitiveType::Int64: value = static_cast<std::int64_t>(raw); break;
            case PrimitiveType::Single: value = std::bit_cast<float>(static_cast<std::uint32_t>(raw)); break;
            case PrimitiveType::Double: value = std::bit_cast<double>(raw); break;
        }
        return true;
    }

    // Called once a record has been read in full, so nested objects enter the map before the one
    // that holds them. A repeated id is an error, because keeping either node would leave
    // references to it ambiguous.
    bool AddNode(std::int32_t id, BinaryNode&& node) {
        if (!m_nodes.emplace(id, std::move(node)).second) return Fail("object id " + std::to_string(id) + " used twice");
        return true;
    }

    bool Library() {
        std::int32_t id;
        std::string name;
        if (!Id(id) || !Text(name)) return false;
        // Library ids have a table of their own, so a library and an object may carry the same
        // number.
        if (!m_libraries.emplace(id, std::move(name)).second) return Fail("library id used twice");
        return true;
    }

    // Resolves at once, unlike object references, so the library record has to come before the
    // first record that names it. An id of 0 fails here as unknown, since Library never stores it.
    bool LibraryOf(std::string& name) {
        std::int32_t libraryId;
        if (!I32(libraryId)) return false;
        auto library = m_libraries.find(libraryId);
        if (library == m_libraries.end()) return Fail("an unknown library id");
        name = library->second;
        return true;
    }

    // Records may hold records in place; a bound on the nesting keeps crafted input off the stack's end.
    class Nesting {
    public:
        // Tied to scope so that the depth drops again on each of the many early returns; siblings
        // then do not add up, only records that are really inside one another.
        explicit Nesting(int& depth) : m_depth(depth) { ++m_depth; }
        ~Nesting() { --m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& m_depth;
    };

    // Reads one object: its id, its class description (spelled out or taken from an earlier
    // object) and then one value per member in the described order. Nested objects come back here
    // through MemberValue. The id is returned so that the holder can store a reference to it.
    bool ClassRecord(RecordType record, std::int32_t& id) {
        Nesting nesting(m_depth);
        if (m_depth > kMaxDepth) return Fail("records nested too deep");
        BinaryNode node;
        node.kind = BinaryNode::Kind::Object;
        if (!Id(id)) return false;
        if (record == RecordType::ClassWithId) {
            // The class, library and member types of an earlier class record.
            std::int32_t metadataId;
            if (!I32(metadataId)) return false;
            auto found = m_nodes.find(metadataId);
            // The metadata id is the object id of an earlier record, so it must lead to an object
            // and not to a text or an array, which have no members to copy.
            if (found == m_nodes.end() || found->second.kind != BinaryNode::Kind::Object)
                return Fail("a class record naming no earlier class");
            // Each such record repeats the names of the earlier one in a few bytes, so what they copy in
            // all is bounded by a multiple of the stream's size.
            std::size_t cost = found->second.className.size() + found->second.libraryName.size();
            for (const BinaryMemberRead& member : found->second.members)
                cost +=
                    sizeof member + member.name.size() + member.typeName.size() + member.typeLibrary.size();
            // The sum runs over the whole graph and is tested before the copy is made. With a span
            // the limit uses its full size, so 1000 bytes allow 128000; with a stream it uses the
            // bytes taken so far and grows as reading goes on.
            m_copied += cost;
            if (m_copied > kCopyFactor * m_bytes.size()) return Fail("class records repeat too much");
            node.className = found->second.className;
            node.libraryName = found->second.libraryName;
            // The iterator must not be used past this point: reading the values below may add
            // nodes, and a rehash would invalidate it. The copied members still carry the earlier
            // object's values, each of which the loop below overwrites.
            node.members = found->second.members;
        } else if (!ClassHead(record == RecordType::ClassWithMembersAndTypes, node)) {
            return false;
        }
        // Values carry no names or types of their own; their meaning comes entirely from the order
        // of the members. Primitives are stored bare, while other members begin with a record
        // type.
        for (BinaryMemberRead& member : node.members) {
            if (member.type == BinaryType::Primitive) {
                if (!Primitive(member.primitive, member.value)) return false;
            } else if (!MemberValue(member.type, member.value)) {
                return false;
            }
        }
        return AddNode(id, std::move(node));
    }

    // The class name, members, member types and library of a class record with types.
    bool ClassHead(bool withLibrary, BinaryNode& node) {
        std::int32_t count;
        if (!Text(node.className)) return false;
        // Each member takes at least a name length, a type and one value byte; no record has more
        // than a handful, so a class of more than kMaxMembers is no shape the serialiser knows.
        if (!Count(count, 3)) return false;
        if (count > kMaxMembers) return Fail("a class of too many members");
        node.members.resize(static_cast<std::size_t>(count));
        // The head is laid out in columns: all names, then all type bytes, then the extra type
        // details, then the library id. The loops cannot be merged, as each column must be
        // consumed before the next begins.
        for (BinaryMemberRead& member : node.members)
            if (!Text(member.name)) return false;
        for (BinaryMemberRead& member : node.members) {
            std::uint8_t type;
            if (!U8(type)) return false;
            switch (static_cast<BinaryType>(type)) {
                case BinaryType::Primitive:
                case BinaryType::String:
                case BinaryType::SystemClass:
                case BinaryType::Class:
                case BinaryType::StringArray:
                case BinaryType::PrimitiveArray: member.type = static_cast<BinaryType>(type); break;
                default: return Fail("unsupported member type " + std::to_string(type));
            }
        }
        for (BinaryMemberRead& member : node.members) {
            // Only some types have details: a primitive code, a class name, or a class name with
            // its library. Texts and text arrays have none, and reading one for them would shift
            // everything after it.
            if (member.type == BinaryType::Primitive || member.type == BinaryType::PrimitiveArray) {
                if (!PrimitiveCode(member.primitive)) return false;
            } else if (member.type == BinaryType::SystemClass) {
                if (!Text(member.typeName)) return false;
            } else if (member.type == BinaryType::Class) {
                if (!Text(member.typeName) || !LibraryOf(member.typeLibrary)) return false;
            }
        }
        // A system class has no library id in the stream; its library name stays empty, which the
        // graph methods compare against as the mark of the core library.
        return withLibrary ? LibraryOf(node.libraryName) : true;
    }

    // The value of a member that is not a primitive: a reference, a null, or the object itself written
    // in place.
    bool MemberValue(BinaryType type, BinaryField& value) {
        std::uint8_t record;
        if (!U8(record)) return false;
        std::int32_t id;
        // A member declared as a class may hold an object or an object array, because the declared
        // type byte is the same for both. The dictionary's pair array arrives this way.
        const bool object = type == BinaryType::SystemClass || type == BinaryType::Class;
        switch (static_cast<RecordType>(record)) {
            case RecordType::ObjectNull: value = BinaryNull{}; return true;
            case RecordType::MemberReference:
                if (!Id(id)) return false;
                // The target is not looked up or type-checked here, as it may not have been read
                // yet. The graph methods do both when they follow the reference.
                value = BinaryRef{id};
                return true;
            case RecordType::BinaryObjectString:
                if (type != BinaryType::String || !StringRecord(id)) break;
                // An object written in place is stored as a node of its own and replaced by a
                // reference, so later code handles in-place and referenced values alike.
                value = BinaryRef{id};
                return true;
            case RecordType::ArraySinglePrimitive:
                if (type != BinaryType::PrimitiveArray || !PrimitiveArrayRecord(id)) break;
                value = BinaryRef{id};
                return true;
            case RecordType::ArraySingleString:
                if (type != BinaryType::StringArray || !StringArrayRecord(id)) break;
                value = BinaryRef{id};
                return true;
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithId:
                if (!object || !ClassRecord(static_cast<RecordType>(record), id)) break;
                value = BinaryRef{id};
                return true;
            case RecordType::BinaryArray:
                if (!object || !ObjectArrayRecord(id)) break;
                value = BinaryRef{id};
                return true;
            default: break;
        }
        // Reached both for a record that does not suit the declared type and for one whose own
        // reading failed. In the second case Fail keeps the more exact reason already set.
        return Fail("an unexpected record for a member value");
    }

    // A single-dimension array of class objects (the only BinaryArray the serialiser's shapes use).
    bool ObjectArrayRecord(std::int32_t& id) {
        Nesting nesting(m_depth);
        if (m_depth > kMaxDepth) return Fail("records nested too deep");
        BinaryNode node;
        node.kind = BinaryNode::Kind::ObjectArray;
        std::uint8_t arrayType, elementType;
        std::int32_t rank;
        if (!Id(id) || !U8(arrayType) || !I32(rank)) return false;
        if (arrayType != 0 || rank != 1) return Fail("an array of more than one dimension");
        // The length cannot be held against the bytes left, because a run of nulls covers many
        // elements in a few bytes. Nothing is allocated from it; the element list grows only as
        // records are read.
        if (!I32(node.length)) return false;
        if (node.length < 0) return Fail("negative count");
        if (!U8(elementType)) return false;
        if (static_cast<BinaryType>(elementType) == BinaryType::SystemClass) {
            if (!Text(node.className)) return false;
        } else if (static_cast<BinaryType>(elementType) == BinaryType::Class) {
            if (!Text(node.className) || !LibraryOf(node.libraryName)) return false;
        } else {
            return Fail("unsupported array element type " + std::to_string(elementType));
        }
        std::int32_t index = 0;
        while (index < node.length) {
            std::uint8_t record;
            if (!U8(record)) return false;
            std::int32_t element;
            switch (static_cast<RecordType>(record)) {
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithId:
                    if (!ClassRecord(static_cast<RecordType>(record), element)) return false;
                    node.elements.emplace_back(index++, element);
                    break;
                // A library may be introduced between elements, just before the first object that
                // needs it. It fills no slot, so the index stays.
                case RecordType::BinaryLibrary:
                    if (!Library()) return false;
                    break;
                default:
                    if (!SharedElement(record, node, index, "an unexpected record in an object array")) return false;
            }
        }
        return AddNode(id, std::move(node));
    }

    // The element records every array kind may hold: a reference, a null or a run of nulls.
    bool SharedElement(std::uint8_t record, BinaryNode& node, std::int32_t& index, const char* unexpected) {
        // Nulls move the index on without adding an entry, which leaves gaps in the kept indexes:
        // a text, two nulls and a text give entries 0 and 3. Entries stay in rising index order,
        // which ReadList relies on.
        std::int32_t element, nulls = 0;
        switch (static_cast<RecordType>(record)) {
            case RecordType::MemberReference:
                if (!Id(element)) return false;
                node.elements.emplace_back(index++, element);
                return true;
            case RecordType::ObjectNull: ++index; return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple:
                if (!Nulls(static_cast<RecordType>(record), node.length - index, nulls)) return false;
                index += nulls;
                return true;
            default: return Fail(unexpected);
        }
    }

    // A run of nulls of at most `room` elements.
    bool Nulls(RecordType record, std::int32_t room, std::int32_t& nulls) {
        if (record == RecordType::ObjectNullMultiple256) {
            std::uint8_t count;
            if (!U8(count)) return false;
            nulls = count;
        } else if (!I32(nulls)) {
            return false;
        }
        // A run of zero is refused too, since it would use input without advancing the array.
        // Keeping runs within the room left means the index ends exactly at the length and cannot
        // overflow.
        return nulls >= 1 && nulls <= room ? true : Fail("a run of nulls beyond the array");
    }

    bool StringRecord(std::int32_t& id) {
        BinaryNode node;
        node.kind = BinaryNode::Kind::String;
        if (!Id(id) || !Text(node.text)) return false;
        return AddNode(id, std::move(node));
    }

    bool PrimitiveArrayRecord(std::int32_t& id) {
        BinaryNode node;
        node.kind = BinaryNode::Kind::PrimitiveArray;
        if (!Id(id) || !I32(node.length)) return false;
        if (node.length < 0) return Fail("negative count");
        if (!PrimitiveCode(node.elementType)) return false;
        // Unlike the other arrays, this one has no null runs, so the full size is known: 10 Int32
        // values need 40 bytes. The check comes before the resize, so a false length cannot cause
        // a large allocation.
        if (!Has(static_cast<std::size_t>(node.length) * SizeOf(node.elementType)))
            return Fail("a count larger than the bytes left");
        node.values.resize(static_cast<std::size_t>(node.length));
        for (BinaryField& value : node.values)
            if (!Primitive(node.elementType, value)) return false;
        return AddNode(id, std::move(node));
    }

    // Runs of nulls may stand for many elements in a few bytes, so only the other elements are kept.
    bool StringArrayRecord(std::int32_t& id) {
        BinaryNode node;
        node.kind = BinaryNode::Kind::StringArray;
        if (!Id(id) || !I32(node.length)) return false;
        if (node.length < 0) return Fail("negative count");
        std::int32_t index = 0;
        while (index < node.length) {
            std::uint8_t record;
            if (!U8(record)) return false;
            if (static_cast<RecordType>(record) == RecordType::BinaryObjectString) {
                std::int32_t element;
                if (!StringRecord(element)) return false;
                node.elements.emplace_back(index++, element);
            } else if (!SharedElement(record, node, index, "an unexpected record in a text array")) {
                return false;
            }
        }
        return AddNode(id, std::move(node));
    }

    std::span<const std::uint8_t> m_bytes;
    // Index of the next unread byte. For a stream it counts from the first byte the parser took,
    // not from the start of the stream.
    std::size_t m_pos = 0;
    std::istream* m_stream = nullptr;
    std::vector<std::uint8_t> m_taken;  // what was taken from the stream; m_bytes views it
    std::unordered_map<std::int32_t, BinaryNode>& m_nodes;
    std::int32_t& m_rootId;
    std::string& m_error;
    std::unordered_map<std::int32_t, std::string> m_libraries;
    int m_depth = 0;
    // Running total of the bytes of class description copied by records that name an earlier
    // class; it is never reset within a graph.
    std::size_t m_copied = 0;
};

// Converts only when the stored type matches the kind exactly. There is no widening, so an Int32
// in the stream does not satisfy an expected Int64. Texts always fail here because a field holds
// them as a reference, which only the graph can follow.
bool ToValue(const BinaryField& field, BinaryKind kind, BinaryValue& value) {
    switch (kind) {
        case BinaryKind::Boolean:
            if (auto v = std::get_if<bool>(&field)) { value = *v; return true; }
            return false;
        case BinaryKind::Int32:
            if (auto v = std::get_if<std::int32_t>(&field)) { value = *v; return true; }
            return false;
        case BinaryKind::Int64:
            if (auto v = std::get_if<std::int64_t>(&field)) { value = *v; return true; }
            return false;
        case BinaryKind::Single:
            if (auto v = std::get_if<float>(&field)) { value = *v; return true; }
            return false;
        case BinaryKind::Double:
            if (auto v = std::get_if<double>(&field)) { value = *v; return true; }
            return false;
        case BinaryKind::String: return false;
    }
    return false;
}

// Returns the first member of that name or null. Doubled names are not noticed here; the callers
// catch them by comparing the member count as well.
const BinaryMemberRead* FindMember(const BinaryNode& node, std::string_view name) {
    for (const BinaryMemberRead& member : node.members)
        if (member.name == name) return &member;
    return nullptr;
}

}  // namespace

// Every count is bounded by the bytes, yet a large stream may still need more memory than there is; that
// is a failure to read like any other.
template <class Input>
bool BinaryReader::ReadGraph(Input& input, BinaryGraph& graph, std::string& error) {
    graph = BinaryGraph();
    // Has to be empty before parsing starts, because Fail leaves any text it finds in place and an
    // old reason would hide the new one.
    error.clear();
    try {
        if (Parser(input, graph.m_nodes, graph.m_rootId, error).Run()) return true;
    } catch (const std::bad_alloc&) {
        error = "not enough memory to read the stream";
    } catch (const std::length_error&) {
        error = "not enough memory to read the stream";
    } catch (const std::ios_base::failure&) {
        // Raised only by a stream whose owner has turned on exceptions. Otherwise a failed read
        // shows up as a short count in Has and is reported as missing bytes.
        error = "the stream could not be read";
    }
    // The parser writes straight into the graph, so whatever it stored before failing is dropped
    // here.
    graph = BinaryGraph();
    return false;
}

bool BinaryReader::Read(std::span<const std::uint8_t> bytes, BinaryGraph& graph, std::string& error) {
    return ReadGraph(bytes, graph, error);
}

bool BinaryReader::Read(std::istream& stream, BinaryGraph& graph, std::string& error) {
    return ReadGraph(stream, graph, error);
}

const BinaryNode* BinaryGraph::Find(std::int32_t id) const {
    auto found = m_nodes.find(id);
    return found == m_nodes.end() ? nullptr : &found->second;
}

// The first step of reading an object, a list or a map, and the place where a header naming an
// absent or non-object root is refused.
const BinaryNode* BinaryGraph::Root(std::string& error) const {
    const BinaryNode* root = Find(m_rootId);
    if (!root || root->kind != BinaryNode::Kind::Object) {
        error = "the root is not an object";
        return nullptr;
    }
    return root;
}

// Null when the id is absent and also when it names something other than a text, so callers need
// one test for both.
const std::string* BinaryGraph::TextOf(std::int32_t id) const {
    const BinaryNode* node = Find(id);
    return node && node->kind == BinaryNode::Kind::String ? &node->text : nullptr;
}

bool BinaryGraph::ReadObject(std::string_view className, std::string_view libraryName,
                             const std::vector<std::pair<std::string, BinaryKind>>& expected,
                             std::vector<BinaryValue>& values, std::string& error) const {
    const BinaryNode* root = Root(error);
    return root && ReadNode(*root, className, libraryName, expected, values, error);
}

// Reads an object other than the root, by an id such as those ReadMap hands out for record values.
// The id is looked up afresh, so one that the stream never defined fails here.
bool BinaryGraph::ReadObjectAt(std::int32_t id, std::string_view className, std::string_view libraryName,
                               const std::vector<std::pair<std::string, BinaryKind>>& expected,
                               std::vector<BinaryValue>& values, std::string& error) const {
    const BinaryNode* node = Find(id);
    if (!node || node->kind != BinaryNode::Kind::Object) {
        error = "object " + std::to_string(id) + " is not in the stream";
        return false;
    }
    return ReadNode(*node, className, libraryName, expected, values, error);
}

bool BinaryGraph::ScalarOf(const BinaryMemberRead& member, BinaryKind kind, BinaryValue& value,
                           std::string& error) const {
    if (kind == BinaryKind::String) {
        const auto* ref = std::get_if<BinaryRef>(&member.value);
        const std::string* text = ref ? TextOf(ref->id) : nullptr;
        // Both the declared type and the target must be text. A null text has no reference and is
        // refused, not turned into an empty one.
        if (member.type != BinaryType::String || !text) {
            error = "the member " + member.name + " is not a text";
            return false;
        }
        value = *text;
        return true;
    }
    // The declared type is compared before the value, so a member fails on its declaration even if
    // the value itself could be converted.
    if (member.type != BinaryType::Primitive || member.primitive != PrimitiveOf(kind) ||
        !ToValue(member.value, kind, value)) {
        error = "the member " + member.name + " has another type";
        return false;
    }
    return true;
}

bool BinaryGraph::ReadNode(const BinaryNode& node, std::string_view className, std::string_view libraryName,
                           const std::vector<std::pair<std::string, BinaryKind>>& expected,
                           std::vector<BinaryValue>& values, std::string& error) const {
    if (node.className != className || node.libraryName != libraryName) {
        error = "the stream holds a " + node.className + ", not a " + std::string(className);
        return false;
    }
    // Equal counts and every expected name present means no member is missing, doubled or extra.
    if (node.members.size() != expected.size()) {
        error = "the members of " + node.className + " differ";
        return false;
    }
    // Results follow the order of the expected members and not that of the stream, so a record
    // whose members were written in another order still reads correctly.
    std::vector<BinaryValue> read(expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const BinaryMemberRead* member = FindMember(node, expected[i].first);
        if (!member) {
            error = "the member " + expected[i].first + " is missing";
            return false;
        }
        if (!ScalarOf(*member, expected[i].second, read[i], error)) return false;
    }
    values = std::move(read);
    return true;
}

bool BinaryGraph::ReadList(BinaryKind element, std::vector<BinaryValue>& items, std::string& error) const {
    const BinaryNode* root = Root(error);
    if (!root) return false;
    const std::string className = BinaryNames::ListClass(element);
    // The class name includes the element type, so a list of Int32 is already told apart from a
    // list of Int64 here. The empty library marks a core library class.
    if (root->className != className || !root->libraryName.empty()) {
        error = "the stream holds a " + root->className + ", not a " + className;
        return false;
    }
    const bool texts = element == BinaryKind::String;
    const BinaryMemberRead* array = FindMember(*root, BinaryNames::ListItems);
    const BinaryMemberRead* size = FindMember(*root, BinaryNames::ListSize);
    const BinaryMemberRead* version = FindMember(*root, BinaryNames::ListVersion);
    auto isInt = [](const BinaryMemberRead* member) {
        return member && member->type == BinaryType::Primitive && member->primitive == PrimitiveType::Int32;
    };
    // The version must be present as an Int32, but its value plays no part in the result.
    if (root->members.size() != 3 || !array || !isInt(size) || !isInt(version) ||
        array->type != (texts ? BinaryType::StringArray : BinaryType::PrimitiveArray) ||
        (!texts && array->primitive != PrimitiveOf(element))) {
        error = "the members of the list differ";
        return false;
    }
    const auto* ref = std::get_if<BinaryRef>(&array->value);
    const BinaryNode* node = ref ? Find(ref->id) : nullptr;
    // The array's own element type is checked as well as the member's declaration, since the
    // reference may lead to any node in the graph.
    if (!node || node->kind != (texts ? BinaryNode::Kind::StringArray : BinaryNode::Kind::PrimitiveArray) ||
        (!texts && node->elementType != PrimitiveOf(element))) {
        error = "the list has no item array";
        return false;
    }
    // Cannot throw: isInt has confirmed the declared type, and the parser stores an Int32 under
    // exactly this C++ type.
    const std::int32_t count = std::get<std::int32_t>(size->value);
    // The array may be longer than the list, as spare capacity is written with it. An array of 4
    // with a size of 3 gives three items and the fourth is ignored.
    if (count < 0 || count > node->length) {
        error = "the list's size is out of its array";
        return false;
    }
    // A run of nulls makes a long array of a few bytes; every item of a text list must be a text that
    // the stream holds, so the size is bounded by those before anything is reserved for it.
    if (texts && static_cast<std::size_t>(count) > node->elements.size()) {
        error = "the list has fewer texts than its size: an item is not a text";
        return false;
    }
    std::vector<BinaryValue> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        if (texts) {
            // The kept elements are in index order, so the first `count` must be exactly 0 .. count - 1.
            const std::size_t at = static_cast<std::size_t>(i);
            // A gap shows up as a wrong index. If element 1 is null, the kept entries may be 0 and
            // 2, so a list of size 2 finds index 2 where it needs 1 and fails.
            const std::string* text =
                at < node->elements.size() && node->elements[at].first == i ? TextOf(node->elements[at].second) : nullptr;
            if (!text) {
                error = "item " + std::to_string(i) + " of the list is not a text";
                return false;
            }
            read.emplace_back(*text);
        } else {
            BinaryValue value;
            // The result can be ignored because the array's element type was matched against the
            // expected one above, and the parser gives every value of an array that type.
            ToValue(node->values[static_cast<std::size_t>(i)], element, value);
            read.push_back(std::move(value));
        }
    }
    items = std::move(read);
    return true;
}

}  // namespace engine

namespace engine {

// Checks the root as a dictionary and returns its entries in stream order. With valueKind set,
// values runs parallel to keys and valueIds comes back empty; with it null, valueIds runs parallel
// to keys and values is empty, and the caller reads each record by its id. valueType is the full
// type argument used in the class names, while valueClass and valueLibrary describe a record value
// alone.
bool BinaryGraph::ReadMap(BinaryKind key, std::string_view valueType, const BinaryKind* valueKind,
                          std::string_view valueClass, std::string_view valueLibrary, std::vector<BinaryValue>& keys,
                          std::vector<BinaryValue>& values, std::vector<std::int32_t>& valueIds,
                          std::string& error) const {
    const BinaryNode* root = Root(error);
    if (!root) return false;
    const std::string keyType = BinaryNames::TypeArgument(key);
    const std::string className = BinaryNames::MapClass(keyType, valueType);
    if (root->className != className || !root->libraryName.empty()) {
        error = "the stream holds a " + root->className + ", not a " + className;
        return false;
    }
    const BinaryMemberRead* version = FindMember(*root, BinaryNames::MapVersion);
    const BinaryMemberRead* comparer = FindMember(*root, BinaryNames::MapComparer);
    const BinaryMemberRead* hashSize = FindMember(*root, BinaryNames::MapHashSize);
    const BinaryMemberRead* pairs = FindMember(*root, BinaryNames::MapPairs);
    auto isInt = [](const BinaryMemberRead* member) {
        return member && member->type == BinaryType::Primitive && member->primitive == PrimitiveType::Int32;
    };
    const std::string comparerClass = BinaryNames::MapComparerClass(keyType);
    const std::string pairClass = BinaryNames::MapPairClass(keyType, valueType);
    // The expected count depends on whether the pair member was found, so a fourth member under
    // another name is refused and not overlooked.
    if (root->members.size() != (pairs ? 4u : 3u) || !isInt(version) || !isInt(hashSize) || !comparer ||
        comparer->type != BinaryType::SystemClass || comparer->typeName != comparerClass ||
        (pairs && (pairs->type != BinaryType::SystemClass || pairs->typeName != pairClass + "[]"))) {
        error = "the members of the dictionary differ";
        return false;
    }
    const auto* comparerRef = std::get_if<BinaryRef>(&comparer->value);
    const BinaryNode* comparerNode = comparerRef ? Find(comparerRef->id) : nullptr;
    // Only the plain comparer without members is accepted, because another one could define key
    // equality in a way the map read here would not follow.
    if (!comparerNode || comparerNode->kind != BinaryNode::Kind::Object || comparerNode->className != comparerClass ||
        !comparerNode->libraryName.empty() || !comparerNode->members.empty()) {
        error = "the dictionary has no default comparer";
        return false;
    }
    const std::int32_t buckets = std::get<std::int32_t>(hashSize->value);
    if (!pairs) {
        // A dictionary that never held an entry.
        if (buckets != 0) {
            error = "the dictionary's hash size does not fit its entries";
            return false;
        }
        keys.clear();
        values.clear();
        valueIds.clear();
        return true;
    }
    const auto* pairsRef = std::get_if<BinaryRef>(&pairs->value);
    const BinaryNode* array = pairsRef ? Find(pairsRef->id) : nullptr;
    if (!array || array->kind != BinaryNode::Kind::ObjectArray || array->className != pairClass ||
        !array->libraryName.empty()) {
        error = "the dictionary has no pair array";
        return false;
    }
    // The platform drops the pairs of a dictionary whose hash size is 0; such bytes are no map it writes.
    if (buckets <= 0 && array->length > 0) {
        error = "the dictionary's hash size does not fit its entries";
        return false;
    }
    // Null elements are not kept, so fewer entries than the length means at least one null: a
    // length of 5 with 4 entries is refused. Passing also bounds the length by what the stream
    // really held, ahead of the reserve below.
    if (array->elements.size() != static_cast<std::size_t>(array->length)) {
        error = "the dictionary holds a null pair";
        return false;
    }
    std::vector<BinaryValue> readKeys, readValues;
    std::vector<std::int32_t> readIds;
    std::set<BinaryValue> seen;
    readKeys.reserve(array->elements.size());
    for (const auto& [index, id] : array->elements) {
        const BinaryNode* pair = Find(id);
        const BinaryMemberRead* keyMember = pair ? FindMember(*pair, BinaryNames::PairKey) : nullptr;
        const BinaryMemberRead* valueMember = pair ? FindMember(*pair, BinaryNames::PairValue) : nullptr;
        if (!pair || pair->kind != BinaryNode::Kind::Object || pair->className != pairClass ||
            !pair->libraryName.empty() || pair->members.size() != 2 || !keyMember || !valueMember) {
            error = "pair " + std::to_string(index) + " of the dictionary is not a pair";
            return false;
        }
        BinaryValue keyValue;
        if (!ScalarOf(*keyMember, key, keyValue, error)) return false;
        // Refused here because a later insert into a map would silently drop the second entry. The
        // set takes a copy, which leaves keyValue intact to be moved into the results afterwards.
        if (!seen.insert(keyValue).second) {
            error = "the dictionary holds a key twice";
            return false;
        }
        readKeys.push_back(std::move(keyValue));
        if (valueKind) {
            BinaryValue value;
            if (!ScalarOf(*valueMember, *valueKind, value, error)) return false;
            readValues.push_back(std::move(value));
            continue;
        }
        const auto* valueRef = std::get_if<BinaryRef>(&valueMember->value);
        // A class from the core library is declared without a library name, and any other class
        // with one. The parser leaves typeLibrary empty for the former, so the comparison below
        // holds for both.
        const BinaryType declared = valueLibrary.empty() ? BinaryType::SystemClass : BinaryType::Class;
        // A null record value has no reference and fails here, since a map entry needs an actual
        // record.
        if (valueMember->type != declared || valueMember->typeName != valueClass ||
            valueMember->typeLibrary != valueLibrary || !valueRef) {
            error = "the value of pair " + std::to_string(index) + " is not a " + std::string(valueClass);
            return false;
        }
        // Only the declaration has been checked so far. Whether this id leads to an object of the
        // right class is left to the reading of that record.
        readIds.push_back(valueRef->id);
    }
    keys = std::move(readKeys);
    values = std::move(readValues);
    valueIds = std::move(readIds);
    return true;
}

}  // namespace engine

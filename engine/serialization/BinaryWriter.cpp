/*
 * Serialises one object, one list or one dictionary to MS-NRBF bytes, the format that BinaryReader
 * parses. Each of the three writers first refuses input it cannot represent, then appends records
 * strictly in stream order to a local ByteSink: header, library if one is needed, root, the
 * objects the root refers to, message end. Object ids are handed out by hand as the records are
 * laid down, so the order of the writes and the id arithmetic must change together. The caller's
 * buffer is assigned only after the last record, so a false return leaves it as it was.
 */
#include "engine/serialization/BinaryWriter.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/serialization/BinaryNames.h"

namespace engine {

namespace {

constexpr std::int32_t kRootId = 1;
// Used only when an object has a library of its own; in a list or a dictionary id 2 goes to
// another object.
constexpr std::int32_t kLibraryId = 2;

// Little-endian output whatever the machine's byte order, as the format requires.
class ByteSink {
public:
    void U8(std::uint8_t value) { m_bytes.push_back(value); }
    void Record(RecordType type) { U8(static_cast<std::uint8_t>(type)); }
    void I32(std::int32_t value) { LittleEndian(static_cast<std::uint32_t>(value), 4); }
    void I64(std::int64_t value) { LittleEndian(static_cast<std::uint64_t>(value), 8); }
    // The bit pattern is copied, not converted, so negative zero and NaN payloads survive.
    void F32(float value) { LittleEndian(std::bit_cast<std::uint32_t>(value), 4); }
    void F64(double value) { LittleEndian(std::bit_cast<std::uint64_t>(value), 8); }

    // A length-prefixed string: the UTF-8 byte count in 7-bit groups, low group first, then the bytes.
    bool Text(std::string_view text) {
        // The format's length is a signed 32-bit number, so a longer text is refused before any
        // byte of it is written.
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
        auto length = static_cast<std::uint32_t>(text.size());
        // The high bit of a group says that another follows. A length of 300 gives 0x2C with the
        // high bit set, 0xAC, then 300 >> 7 = 2, so the prefix is AC 02. Testing after the body
        // makes an empty text still write its single 0 byte.
        do {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            U8(length != 0 ? (group | 0x80) : group);
        } while (length != 0);
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return true;
    }

    void Scalar(const BinaryValue& value) {
        switch (KindOf(value)) {
            case BinaryKind::Boolean: U8(std::get<bool>(value) ? 1 : 0); break;
            case BinaryKind::Int32: I32(std::get<std::int32_t>(value)); break;
            case BinaryKind::Int64: I64(std::get<std::int64_t>(value)); break;
            case BinaryKind::Single: F32(std::get<float>(value)); break;
            case BinaryKind::Double: F64(std::get<double>(value)); break;
            // A text needs a record and an id of its own, which the sink does not track, so the
            // callers write it themselves and nothing is emitted here.
            case BinaryKind::String: break;
        }
    }

    void Header() {
        Record(RecordType::SerializedStreamHeader);
        // The header names the root by id, so each writer must give its top object kRootId.
        I32(kRootId);
        I32(-1);  // no header objects
        I32(1);   // major version
        I32(0);   // minor version
    }

    // Moves the buffer out, so it has to be the last call on a sink.
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    void LittleEndian(std::uint64_t value, int count) {
        // Emits the lowest `count` bytes, lowest first: 258 with a count of 4 becomes 02 01 00 00.
        for (int i = 0; i < count; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::vector<std::uint8_t> m_bytes;
};

// Guards the narrowing casts to int32 that the writers make when they emit counts.
bool FitsCount(std::size_t count) { return count <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()); }

// The member types of a class record: each member's binary type, then the primitive type of each primitive.
void MemberTypes(ByteSink& sink, const std::vector<BinaryMember>& members) {
    // Two passes are needed because the format puts all the binary types before the first
    // primitive type. Members of Int32, String and Double give Primitive, String, Primitive, then
    // Int32, Double; the text adds nothing to the second part.
    for (const BinaryMember& member : members)
        sink.U8(static_cast<std::uint8_t>(KindOf(member.value) == BinaryKind::String ? BinaryType::String
                                                                                     : BinaryType::Primitive));
    for (const BinaryMember& member : members)
        if (KindOf(member.value) != BinaryKind::String)
            sink.U8(static_cast<std::uint8_t>(PrimitiveOf(KindOf(member.value))));
}

// A scalar member's value: a primitive in place, a text as a string object of the next id.
bool MemberValue(ByteSink& sink, const BinaryValue& value, std::int32_t& nextId) {
    if (KindOf(value) != BinaryKind::String) {
        sink.Scalar(value);
        return true;
    }
    sink.Record(RecordType::BinaryObjectString);
    // The id is used up even if the text is then refused; that does no harm, as the callers drop
    // the whole output on false.
    sink.I32(nextId++);
    return sink.Text(std::get<std::string>(value));
}

// The smallest prime of at least `count` (and at least 3), the bucket count the platform gives a
// dictionary made for that many entries.
std::int32_t HashSizeFor(std::int32_t count) {
    // Trial division in 64 bits, so that d * d cannot overflow for sizes near the int32 limit.
    auto isPrime = [](std::int64_t n) {
        for (std::int64_t d = 2; d * d <= n; ++d)
            if (n % d == 0) return false;
        return true;
    };
    // A count of 1 gives 3; a count of 8 passes over 8, 9 and 10 and gives 11. The largest int32
    // is itself prime, so the search ends there at the latest.
    std::int64_t size = std::max<std::int64_t>(count, 3);
    while (!isPrime(size)) ++size;
    return static_cast<std::int32_t>(std::min<std::int64_t>(size, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool BinaryWriter::WriteObject(std::string_view className, std::string_view libraryName,
                               const std::vector<BinaryMember>& members, std::vector<std::uint8_t>& out) {
    if (!FitsCount(members.size())) return false;
    ByteSink sink;
    sink.Header();
    const bool system = libraryName.empty();
    // An empty library name means a core library class, which has its own record type and no
    // library record. Otherwise the library comes first, because the class record refers to it by
    // id.
    if (!system) {
        sink.Record(RecordType::BinaryLibrary);
        sink.I32(kLibraryId);
        if (!sink.Text(libraryName)) return false;
    }
    sink.Record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
    sink.I32(kRootId);
    if (!sink.Text(className)) return false;
    sink.I32(static_cast<std::int32_t>(members.size()));
    for (const BinaryMember& member : members)
        if (!sink.Text(member.name)) return false;
    // The same two-pass layout as MemberTypes: binary types for all members, then primitive types
    // for those that are not texts.
    for (const BinaryMember& member : members)
        sink.U8(static_cast<std::uint8_t>(KindOf(member.value) == BinaryKind::String ? BinaryType::String
                                                                                     : BinaryType::Primitive));
    for (const BinaryMember& member : members)
        if (KindOf(member.value) != BinaryKind::String)
            sink.U8(static_cast<std::uint8_t>(PrimitiveOf(KindOf(member.value))));
    // Closes the class description; the system class record has no such field, and writing one
    // would shift every value after it.
    if (!system) sink.I32(kLibraryId);

    // Objects are numbered in the order the formatter meets them: the root, its library, then each text.
    std::int32_t nextId = system ? kRootId + 1 : kLibraryId + 1;
    // Values carry no names, so they must follow in the order in which the names and types were
    // written. With a library the first text gets id 3, without one id 2.
    for (const BinaryMember& member : members) {
        if (KindOf(member.value) != BinaryKind::String) {
            sink.Scalar(member.value);
            continue;
        }
        sink.Record(RecordType::BinaryObjectString);
        sink.I32(nextId++);
        if (!sink.Text(std::get<std::string>(member.value))) return false;
    }
    sink.Record(RecordType::MessageEnd);
    out = sink.Take();
    return true;
}

bool BinaryWriter::WriteList(BinaryKind element, const std::vector<BinaryValue>& items,
                             std::vector<std::uint8_t>& out) {
    if (!FitsCount(items.size())) return false;
    // The array states its element type once for the whole list, so a single item of another kind
    // makes the list unwritable.
    for (const BinaryValue& item : items)
        if (KindOf(item) != element) return false;
    const bool texts = element == BinaryKind::String;
    const std::int32_t count = static_cast<std::int32_t>(items.size());
    constexpr std::int32_t kItemsId = kRootId + 1;

    ByteSink sink;
    sink.Header();
    sink.Record(RecordType::SystemClassWithMembersAndTypes);
    sink.I32(kRootId);
    if (!sink.Text(BinaryNames::ListClass(element))) return false;
    sink.I32(3);
    sink.Text(BinaryNames::ListItems);
    sink.Text(BinaryNames::ListSize);
    sink.Text(BinaryNames::ListVersion);
    // Types in the order of the three names above: items, size, version. The extra type
    // information follows in the same order, and a string array has none, hence the condition on
    // the element's primitive type.
    sink.U8(static_cast<std::uint8_t>(texts ? BinaryType::StringArray : BinaryType::PrimitiveArray));
    sink.U8(static_cast<std::uint8_t>(BinaryType::Primitive));
    sink.U8(static_cast<std::uint8_t>(BinaryType::Primitive));
    if (!texts) sink.U8(static_cast<std::uint8_t>(PrimitiveOf(element)));
    sink.U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
    sink.U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
    // The item array is an object of its own: a reference here, its record after the list's.
    sink.Record(RecordType::MemberReference);
    sink.I32(kItemsId);
    // The size, then the version, which is written as 0.
    sink.I32(count);
    sink.I32(0);

    if (texts) {
        // Each text is an object with its own id, counting from 3 since the root is 1 and the
        // array 2. An empty list still gets its array record, with length 0, because the root
        // refers to it.
        sink.Record(RecordType::ArraySingleString);
        sink.I32(kItemsId);
        sink.I32(count);
        std::int32_t nextId = kItemsId + 1;
        for (const BinaryValue& item : items) {
            sink.Record(RecordType::BinaryObjectString);
            sink.I32(nextId++);
            if (!sink.Text(std::get<std::string>(item))) return false;
        }
    } else {
        // Primitive elements are packed with no record or id of their own; the reader knows their
        // width from the one type byte.
        sink.Record(RecordType::ArraySinglePrimitive);
        sink.I32(kItemsId);
        sink.I32(count);
        sink.U8(static_cast<std::uint8_t>(PrimitiveOf(element)));
        for (const BinaryValue& item : items) sink.Scalar(item);
    }
    sink.Record(RecordType::MessageEnd);
    out = sink.Take();
    return true;
}

bool BinaryWriter::WriteMap(BinaryKind key, BinaryKind value, const BinaryRecordClass* valueClass,
                            const std::vector<BinaryMapEntry>& entries, std::vector<std::uint8_t>& out) {
    if (!FitsCount(entries.size())) return false;
    // With a value class, `value` is not consulted and every record must have as many members as
    // the first; otherwise each value must be of the kind `value`. Keys are checked in both cases.
    for (const BinaryMapEntry& entry : entries) {
        if (KindOf(entry.key) != key) return false;
        if (valueClass ? entry.record.size() != entries.front().record.size() : KindOf(entry.value) != value)
            return false;
        if (valueClass && !FitsCount(entry.record.size())) return false;
    }
    // Every entry takes a few ids (its pair, a text key, its value and the value's texts); they must fit.
    const std::size_t idsEach = 3 + (valueClass && !entries.empty() ? entries.front().record.size() : 0);
    // Dividing the limit avoids the overflow a multiplication could have. The 16 held back leave
    // room for the fixed ids of the root, comparer, pair array and library.
    if (entries.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - 16) / idsEach) return false;
    const std::int32_t count = static_cast<std::int32_t>(entries.size());
    const std::string keyType = BinaryNames::TypeArgument(key);
    const std::string valueType = valueClass ? BinaryNames::TypeArgument(valueClass->className, valueClass->libraryName)
                                             : BinaryNames::TypeArgument(value);
    const std::string pairClass = BinaryNames::MapPairClass(keyType, valueType);
    const bool records = valueClass != nullptr;
    const bool ownLibrary = records && !valueClass->libraryName.empty();
    // Fixed ids: root 1, comparer 2, pair array 3 and, only when the values have a library, 4 for
    // that library.
    constexpr std::int32_t kComparerId = kRootId + 1;
    constexpr std::int32_t kPairsId = kRootId + 2;
    constexpr std::int32_t kValueLibraryId = kRootId + 3;

    ByteSink sink;
    sink.Header();
    // The values' library precedes every record that names it.
    if (ownLibrary && count > 0) {
        sink.Record(RecordType::BinaryLibrary);
        sink.I32(kValueLibraryId);
        if (!sink.Text(valueClass->libraryName)) return false;
    }
    sink.Record(RecordType::SystemClassWithMembersAndTypes);
    sink.I32(kRootId);
    if (!sink.Text(BinaryNames::MapClass(keyType, valueType))) return false;
    // An empty dictionary has no pairs member. The same test on `count` guards its name, type,
    // class name and value below, and all of these must agree or the reader loses its place.
    sink.I32(count > 0 ? 4 : 3);
    sink.Text(BinaryNames::MapVersion);
    sink.Text(BinaryNames::MapComparer);
    sink.Text(BinaryNames::MapHashSize);
    if (count > 0) sink.Text(BinaryNames::MapPairs);
    sink.U8(static_cast<std::uint8_t>(BinaryType::Primitive));
    sink.U8(static_cast<std::uint8_t>(BinaryType::SystemClass));
    sink.U8(static_cast<std::uint8_t>(BinaryType::Primitive));
    if (count > 0) sink.U8(static_cast<std::uint8_t>(BinaryType::SystemClass));
    sink.U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
    if (!sink.Text(BinaryNames::MapComparerClass(keyType))) return false;
    sink.U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
    if (count > 0 && !sink.Text(pairClass + "[]")) return false;
    // The values start here in the order of the names: version, which is given the entry count,
    // then comparer, hash size and pairs.
    sink.I32(count);
    sink.Record(RecordType::MemberReference);
    sink.I32(kComparerId);
    sink.I32(count > 0 ? HashSizeFor(count) : 0);
    if (count > 0) {
        sink.Record(RecordType::MemberReference);
        sink.I32(kPairsId);
    }

    // The comparer: a class with no members.
    sink.Record(RecordType::SystemClassWithMembersAndTypes);
    sink.I32(kComparerId);
    if (!sink.Text(BinaryNames::MapComparerClass(keyType))) return false;
    sink.I32(0);

    if (count > 0) {
        // After the rank, length and element class the reader expects exactly `count` elements, so
        // the pairs must follow at once with nothing else between.
        sink.Record(RecordType::BinaryArray);
        sink.I32(kPairsId);
        sink.U8(0);  // a single dimension
        sink.I32(1);
        sink.I32(count);
        sink.U8(static_cast<std::uint8_t>(BinaryType::SystemClass));
        if (!sink.Text(pairClass)) return false;

        // With a library, text keys and records of one text each, two entries take ids 5, 6, 7 and
        // 8, 9, 10 for pair, key and record; the records' texts then get 11 and 12.
        std::int32_t nextId = ownLibrary ? kValueLibraryId + 1 : kPairsId + 1;
        // 0 means that no pair has been written yet; real ids start at 1.
        std::int32_t firstPairId = 0;
        std::vector<std::int32_t> recordIds;
        recordIds.reserve(records ? entries.size() : 0);
        auto typeOf = [](BinaryKind kind) {
            return static_cast<std::uint8_t>(kind == BinaryKind::String ? BinaryType::String : BinaryType::Primitive);
        };
        for (const BinaryMapEntry& entry : entries) {
            const std::int32_t pairId = nextId++;
            if (firstPairId == 0) {
                // The first pair carries the class; the others name it by its id.
                firstPairId = pairId;
                sink.Record(RecordType::SystemClassWithMembersAndTypes);
                sink.I32(pairId);
                sink.Text(pairClass);
                sink.I32(2);
                sink.Text(BinaryNames::PairKey);
                sink.Text(BinaryNames::PairValue);
                sink.U8(typeOf(key));
                if (records)
                    sink.U8(static_cast<std::uint8_t>(ownLibrary ? BinaryType::Class : BinaryType::SystemClass));
                else
                    sink.U8(typeOf(value));
                // Extra type information goes key first, then value: a primitive type for a
                // scalar, a class name for a record, followed by the library id if it has one, and
                // nothing for a text.
                if (key != BinaryKind::String) sink.U8(static_cast<std::uint8_t>(PrimitiveOf(key)));
                if (records) {
                    if (!sink.Text(valueClass->className)) return false;
                    if (ownLibrary) sink.I32(kValueLibraryId);
                } else if (value != BinaryKind::String) {
                    sink.U8(static_cast<std::uint8_t>(PrimitiveOf(value)));
                }
            } else {
                // This record reuses the first pair's names and types, so only the values follow
                // it.
                sink.Record(RecordType::ClassWithId);
                sink.I32(pairId);
                sink.I32(firstPairId);
            }
            if (!MemberValue(sink, entry.key, nextId)) return false;
            if (records) {
                // A record is an object of its own: a reference here, its record after the array.
                recordIds.push_back(nextId++);
                sink.Record(RecordType::MemberReference);
                sink.I32(recordIds.back());
            } else if (!MemberValue(sink, entry.value, nextId)) {
                return false;
            }
        }

        std::int32_t firstRecordId = 0;
        // Records come after the whole array. The first one describes the class, and its member
        // names are the only ones written, so every entry must list its members in the same order.
        for (std::size_t i = 0; i < recordIds.size(); ++i) {
            const std::vector<BinaryMember>& members = entries[i].record;
            if (firstRecordId == 0) {
                firstRecordId = recordIds[i];
                sink.Record(ownLibrary ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
                sink.I32(recordIds[i]);
                if (!sink.Text(valueClass->className)) return false;
                sink.I32(static_cast<std::int32_t>(members.size()));
                for (const BinaryMember& member : members)
                    if (!sink.Text(member.name)) return false;
                MemberTypes(sink, members);
                if (ownLibrary) sink.I32(kValueLibraryId);
            } else {
                // Every value is of the one class, so its members are of the first one's kinds.
                for (std::size_t m = 0; m < members.size(); ++m)
                    if (KindOf(members[m].value) != KindOf(entries.front().record[m].value)) return false;
                sink.Record(RecordType::ClassWithId);
                sink.I32(recordIds[i]);
                sink.I32(firstRecordId);
            }
            // Texts inside a record go on from the ids used by the pairs, so `nextId` must carry
            // over from the loop above.
            for (const BinaryMember& member : members)
                if (!MemberValue(sink, member.value, nextId)) return false;
        }
    }
    sink.Record(RecordType::MessageEnd);
    out = sink.Take();
    return true;
}

}  // namespace engine

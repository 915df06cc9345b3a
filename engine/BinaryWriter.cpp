#include "engine/BinaryWriter.h"

#include <bit>
#include <limits>

#include "engine/BinaryNames.h"

namespace engine {

namespace {

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// Little-endian output whatever the machine's byte order, as the format requires.
class ByteSink {
public:
    void U8(std::uint8_t value) { m_bytes.push_back(value); }
    void Record(RecordType type) { U8(static_cast<std::uint8_t>(type)); }
    void I32(std::int32_t value) { LittleEndian(static_cast<std::uint32_t>(value), 4); }
    void I64(std::int64_t value) { LittleEndian(static_cast<std::uint64_t>(value), 8); }
    void F32(float value) { LittleEndian(std::bit_cast<std::uint32_t>(value), 4); }
    void F64(double value) { LittleEndian(std::bit_cast<std::uint64_t>(value), 8); }

    // A length-prefixed string: the UTF-8 byte count in 7-bit groups, low group first, then the bytes.
    bool Text(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
        auto length = static_cast<std::uint32_t>(text.size());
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
            case BinaryKind::String: break;
        }
    }

    void Header() {
        Record(RecordType::SerializedStreamHeader);
        I32(kRootId);
        I32(-1);  // no header objects
        I32(1);   // major version
        I32(0);   // minor version
    }

    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    void LittleEndian(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::vector<std::uint8_t> m_bytes;
};

bool FitsCount(std::size_t count) { return count <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()); }

}  // namespace

bool BinaryWriter::WriteObject(std::string_view className, std::string_view libraryName,
                               const std::vector<BinaryMember>& members, std::vector<std::uint8_t>& out) {
    if (!FitsCount(members.size())) return false;
    ByteSink sink;
    sink.Header();
    const bool system = libraryName.empty();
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
    for (const BinaryMember& member : members)
        sink.U8(static_cast<std::uint8_t>(KindOf(member.value) == BinaryKind::String ? BinaryType::String
                                                                                     : BinaryType::Primitive));
    for (const BinaryMember& member : members)
        if (KindOf(member.value) != BinaryKind::String)
            sink.U8(static_cast<std::uint8_t>(PrimitiveOf(KindOf(member.value))));
    if (!system) sink.I32(kLibraryId);

    // Objects are numbered in the order the formatter meets them: the root, its library, then each text.
    std::int32_t nextId = system ? kRootId + 1 : kLibraryId + 1;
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
    sink.U8(static_cast<std::uint8_t>(texts ? BinaryType::StringArray : BinaryType::PrimitiveArray));
    sink.U8(static_cast<std::uint8_t>(BinaryType::Primitive));
    sink.U8(static_cast<std::uint8_t>(BinaryType::Primitive));
    if (!texts) sink.U8(static_cast<std::uint8_t>(PrimitiveOf(element)));
    sink.U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
    sink.U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
    // The item array is an object of its own: a reference here, its record after the list's.
    sink.Record(RecordType::MemberReference);
    sink.I32(kItemsId);
    sink.I32(count);
    sink.I32(0);

    if (texts) {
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

}  // namespace engine

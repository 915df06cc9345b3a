/*
 * Turns a map of typed values into one block of bytes and back. Encode writes the header, the
 * entries and last a checksum over everything before it; Decode checks size, magic, checksum and
 * version in that order before it parses an entry. Both sides go through the same little-endian
 * layout, so a change to what one writes or reads must be made in the other. Either gives a
 * complete result or none, never a partial one.
 */
#include "engine/io/PrefsFile.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr std::uint8_t INT_TYPE = 'i';
constexpr std::uint8_t FLOAT_TYPE = 'f';
constexpr std::uint8_t STRING_TYPE = 's';
// Magic, version and entry count: 8 + 4 + 4 = 16 bytes, so with the checksum a file without
// entries takes 20.
constexpr size_t HEADER_SIZE = PrefsFile::MAGIC.size() + 4 + 4;
constexpr size_t CHECKSUM_SIZE = 4;

// Four tables, so that the checksum takes four bytes a step: table k gives the remainder of a byte
// followed by k zero bytes.
constexpr std::array<std::array<std::uint32_t, 256>, 4> MakeCrcTables() {
    std::array<std::array<std::uint32_t, 256>, 4> tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        // The bits are taken lowest first, which is why the polynomial is in its reflected form
        // and the shift goes right.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][i] = c;
    }
    // Each table is made from the one before by running one more zero byte through table 0, so
    // table 0 has to be complete first.
    for (std::size_t k = 1; k < 4; ++k)
        for (std::uint32_t i = 0; i < 256; ++i)
            tables[k][i] = tables[0][tables[k - 1][i] & 0xFF] ^ (tables[k - 1][i] >> 8);
    return tables;
}
constexpr auto s_crcTables = MakeCrcTables();
constexpr const auto& s_crcTable = s_crcTables[0];

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Writes the length ahead of the bytes, so they need no terminator or escaping. When the length
// does not fit in 32 bits nothing is appended.
bool PutBytes(std::vector<std::uint8_t>& out, std::string_view bytes) {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return false;
    PutU32(out, static_cast<std::uint32_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
    return true;
}

// Reads forward through the bytes; every read is bounded by what is left.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    // Cannot wrap below zero, because m_pos only moves after a check that enough bytes are left.
    size_t left() const { return m_bytes.size() - m_pos; }

    bool U8(std::uint8_t& v) {
        if (left() < 1) return false;
        v = m_bytes[m_pos++];
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (left() < 4) return false;
        v = 0;
        // The cast comes before the shift because a byte would otherwise be promoted to signed
        // int, where a shift by 24 can reach the sign bit.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(m_bytes[m_pos++]) << (8 * i);
        return true;
    }
    bool Bytes(std::string& v) {
        std::uint32_t length = 0;
        // The length comes from the file, so it is compared with what is left before anything is
        // allocated or read. On failure the length itself may already be consumed, so the caller
        // has to give up rather than read on.
        if (!U32(length) || left() < length) return false;
        v.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
        m_pos += length;
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    size_t m_pos = 0;
};

}  // namespace

// Takes four bytes a step while it can, then single bytes: 10 bytes make two steps of four and two
// of one. The result equals that of going byte by byte. Empty input gives 0, as the start value
// and the final XOR cancel out.
std::uint32_t PrefsFile::Checksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    std::size_t i = 0;
    for (; i + 4 <= bytes.size(); i += 4) {
        c ^= static_cast<std::uint32_t>(bytes[i]) | static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
             static_cast<std::uint32_t>(bytes[i + 2]) << 16 | static_cast<std::uint32_t>(bytes[i + 3]) << 24;
        // The lowest byte is the earliest of the four and has three more after it, hence table 3;
        // the last byte has none after it and uses table 0.
        c = s_crcTables[3][c & 0xFF] ^ s_crcTables[2][(c >> 8) & 0xFF] ^ s_crcTables[1][(c >> 16) & 0xFF] ^
            s_crcTables[0][c >> 24];
    }
    for (; i < bytes.size(); ++i) c = s_crcTable[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::optional<std::vector<std::uint8_t>> PrefsFile::Encode(const Entries& entries) {
    if (entries.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    std::size_t size = HEADER_SIZE + CHECKSUM_SIZE;
    for (const auto& [key, value] : entries) {
        const auto* text = std::get_if<std::string>(&value);
        // The same size that the loop below writes, so the buffer is allocated once: an int under
        // a 6-letter key takes 1 + 4 + 6 + 4 = 15 bytes, and for a string the second 4 is its
        // length field.
        size += 1 + 4 + key.size() + 4 + (text ? text->size() : 0);
    }
    std::vector<std::uint8_t> out;
    out.reserve(size);
    out.assign(MAGIC.begin(), MAGIC.end());
    PutU32(out, VERSION);
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out.push_back(INT_TYPE);
            if (!PutBytes(out, key)) return std::nullopt;
            PutU32(out, static_cast<std::uint32_t>(*i));
        } else if (const auto* f = std::get_if<float>(&value)) {
            out.push_back(FLOAT_TYPE);
            if (!PutBytes(out, key)) return std::nullopt;
            // The bit pattern is stored rather than a number in text, so the float comes back
            // exactly.
            PutU32(out, std::bit_cast<std::uint32_t>(*f));
        } else {
            out.push_back(STRING_TYPE);
            if (!PutBytes(out, key) || !PutBytes(out, std::get<std::string>(value))) return std::nullopt;
        }
    }
    // The checksum is computed before PutU32 appends it, so it covers everything but itself.
    PutU32(out, Checksum(out));
    return out;
}

std::optional<PrefsFile::Entries> PrefsFile::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    // From here on the magic, both header numbers and the checksum are known to be present, which
    // is why the results of those U32 calls are not tested.
    if (bytes.size() < HEADER_SIZE + CHECKSUM_SIZE) {
        error = bytes.empty() ? "empty file" : "file cut short";
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), MAGIC.data(), MAGIC.size()) != 0) {
        error = "not a preference file (wrong magic)";
        return std::nullopt;
    }
    auto body = bytes.first(bytes.size() - CHECKSUM_SIZE);
    std::uint32_t stored = 0;
    Reader(bytes.last(CHECKSUM_SIZE)).U32(stored);
    if (Checksum(body) != stored) {
        error = "checksum mismatch";
        return std::nullopt;
    }

    Reader in(body.subspan(MAGIC.size()));
    std::uint32_t version = 0, count = 0;
    in.U32(version);
    in.U32(count);
    if (version != VERSION) {
        error = "unsupported version " + std::to_string(version);
        return std::nullopt;
    }
    Entries entries;
    // `count` is not used to reserve memory, and too high a count ends at the first entry that is
    // not there: 3 with only two entries present fails as entry 2, counting from 0.
    for (std::uint32_t n = 0; n < count; ++n) {
        std::uint8_t type = 0;
        std::string key;
        if (!in.U8(type) || !in.Bytes(key)) {
            error = "entry " + std::to_string(n) + " cut short";
            return std::nullopt;
        }
        Value value;
        std::uint32_t word = 0;
        std::string text;
        // An unknown type and a value that is cut short both fall through to the last branch,
        // since each condition needs the matching type and a successful read.
        if (type == INT_TYPE && in.U32(word)) {
            value = static_cast<std::int32_t>(word);
        } else if (type == FLOAT_TYPE && in.U32(word)) {
            value = std::bit_cast<float>(word);
        } else if (type == STRING_TYPE && in.Bytes(text)) {
            value = std::move(text);
        } else {
            error = "entry " + std::to_string(n) + " has a bad type or is cut short";
            return std::nullopt;
        }
        // emplace does not overwrite, so a second entry with the same key is reported instead of
        // silently dropped. Encode cannot produce one, as it writes from a map.
        if (!entries.emplace(std::move(key), std::move(value)).second) {
            error = "entry " + std::to_string(n) + " repeats a key";
            return std::nullopt;
        }
    }
    if (in.left() != 0) {
        error = "unexpected bytes after the last entry";
        return std::nullopt;
    }
    return entries;
}

}  // namespace engine

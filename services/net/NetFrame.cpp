/*
 * Packs a 16-bit type and a body into one byte string and splits it again, with the same body cap
 * in both directions.
 */
#include "services/net/NetFrame.h"

namespace services {

std::vector<std::uint8_t> NetFrame::Encode(std::uint16_t type, std::span<const std::uint8_t> body) {
    if (body.size() > MAX_BODY_BYTES) return {};
    std::vector<std::uint8_t> bytes;
    bytes.reserve(TYPE_BYTES + body.size());
    // High byte first: type 258 (0x0102) is written as 1, 2, and Decode rebuilds it as 1 * 256 +
    // 2.
    bytes.push_back(static_cast<std::uint8_t>(type >> 8));
    bytes.push_back(static_cast<std::uint8_t>(type & 0xff));
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

bool NetFrame::Decode(std::span<const std::uint8_t> bytes, NetFrame& frame, std::string& error) {
    if (bytes.size() < TYPE_BYTES) {
        error = "a frame of " + std::to_string(bytes.size()) + " bytes is shorter than its type";
        return false;
    }
    // Cannot wrap below zero once the length check has passed; a frame of exactly two bytes has an
    // empty body and is valid.
    const std::size_t bodyBytes = bytes.size() - TYPE_BYTES;
    if (bodyBytes > MAX_BODY_BYTES) {
        error = "a body of " + std::to_string(bodyBytes) + " bytes is over the cap of " +
                std::to_string(MAX_BODY_BYTES);
        return false;
    }
    frame.type = static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
    frame.body.assign(bytes.begin() + TYPE_BYTES, bytes.end());
    return true;
}

}  // namespace services

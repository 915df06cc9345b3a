#pragma once
// The framing of one network message: its 16-bit type in network byte order, then its body. A frame
// shorter than its type or with a body over the cap is malformed, and its connection is closed.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace services {

class NetFrame {
public:
    static constexpr std::size_t TYPE_BYTES = 2;
    static constexpr std::size_t MAX_BODY_BYTES = 64 * 1024;

    std::uint16_t type = 0;
    std::vector<std::uint8_t> body;

    // The bytes on the wire; empty when the body is over the cap.
    static std::vector<std::uint8_t> Encode(std::uint16_t type, std::span<const std::uint8_t> body = {});
    // False for a malformed frame, with `error` saying why; `frame` is then unchanged.
    static bool Decode(std::span<const std::uint8_t> bytes, NetFrame& frame, std::string& error);
};

}  // namespace services

// A received network frame: it reads or is refused, never more than the cap, and what reads frames again
// to the same bytes.
#include <algorithm>

#include "services/net/NetFrame.h"
#include "tests/fuzz/FuzzInput.h"

using services::NetFrame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    NetFrame frame;
    std::string error;
    const std::span<const std::uint8_t> bytes(data, size);
    if (NetFrame::Decode(bytes, frame, error)) {
        fuzz::Check(frame.body.size() <= NetFrame::MAX_BODY_BYTES, "no body over the cap");
        const auto again = NetFrame::Encode(frame.type, frame.body);
        fuzz::Check(again.size() == size && std::equal(again.begin(), again.end(), data),
                    "a frame survives a round trip");
    } else {
        fuzz::Check(!error.empty(), "a refusal says why");
    }
    return 0;
}

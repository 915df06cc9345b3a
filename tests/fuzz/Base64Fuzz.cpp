// Base64 both ways: what decodes re-encodes to text that decodes to the same bytes, and any bytes survive.
#include <algorithm>

#include "engine/text/Base64.h"
#include "tests/fuzz/FuzzInput.h"

using engine::Base64;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (const auto decoded = Base64::Decode(fuzz::Text(data, size))) {
        fuzz::Check(decoded->size() <= size / 4 * 3, "no more bytes than the text carries");
        fuzz::Check(Base64::Decode(Base64::Encode(*decoded)) == decoded,
                    "decoded bytes survive a round trip");
    }
    const std::string encoded = Base64::Encode(fuzz::Bytes(data, size));
    const auto back = Base64::Decode(encoded);
    fuzz::Check(back && std::equal(back->begin(), back->end(), data, data + size) && back->size() == size,
                "any bytes survive a round trip");
    return 0;
}

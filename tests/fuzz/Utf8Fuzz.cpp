// UTF-8 decoding of any bytes: the text is always well-formed, and well-formed input is kept as it is.
#include "engine/text/Utf8.h"
#include "tests/fuzz/FuzzInput.h"

using engine::Utf8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto bytes = fuzz::Bytes(data, size);
    const std::string text = Utf8::Decode(bytes);
    fuzz::Check(Utf8::IsValid(text), "decoded text is well-formed");
    fuzz::Check(Utf8::IsValid(Utf8::DecodeText(bytes)), "decoded file text is well-formed");
    const std::string_view input = fuzz::Text(data, size);
    if (Utf8::IsValid(input)) fuzz::Check(text == input, "well-formed text is kept");
    const std::vector<std::uint8_t> encoded = Utf8::Encode(input);
    fuzz::Check(Utf8::IsValid(fuzz::Text(encoded.data(), encoded.size())), "encoded text is well-formed");
    return 0;
}

// The preference file's bytes: what decodes must encode to the same entries again.
#include <cstring>

#include "engine/io/PrefsFile.h"
#include "tests/fuzz/FuzzInput.h"

using engine::PrefsFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::string error;
    const auto entries = PrefsFile::Decode(fuzz::Bytes(data, size), error);
    if (!entries) return 0;
    const auto bytes = PrefsFile::Encode(*entries);
    fuzz::Check(bytes.has_value(), "decoded entries encode");
    const auto again = PrefsFile::Decode(*bytes, error);
    fuzz::Check(again.has_value() && again->size() == entries->size(), "encoded entries decode");
    for (auto a = entries->begin(), b = again->begin(); a != entries->end(); ++a, ++b) {
        fuzz::Check(a->first == b->first && a->second.index() == b->second.index(),
                    "the same keys and types");
        // Floats are compared by their bits: a stored NaN must come back as the same NaN.
        if (const float* f = std::get_if<float>(&a->second))
            fuzz::Check(std::memcmp(f, &std::get<float>(b->second), sizeof *f) == 0, "the same float");
        else
            fuzz::Check(a->second == b->second, "the same value");
    }
    return 0;
}

// A bundle's archive bytes: the entries of an archive that reads write an archive of the same entries,
// and writing those again gives the same bytes.
#include "engine/content/BundleArchive.h"
#include "tests/fuzz/FuzzInput.h"

using engine::BundleArchive;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    std::string error;
    // Small limits, so that an archive that claims much does not cost the fuzzer its memory.
    const BundleArchive::Limits limits{100, 1u << 20};
    const auto entries = BundleArchive::Read(fuzz::Bytes(data, size), error, limits);
    if (!entries) return 0;
    const auto bytes = BundleArchive::Write(*entries, error);
    fuzz::Check(bytes.has_value(), "the entries read write an archive");
    const auto again = BundleArchive::Read(*bytes, error, limits);
    fuzz::Check(again && *again == *entries, "the archive reads back the same entries");
    const auto rewritten = BundleArchive::Write(*again, error);
    fuzz::Check(rewritten && *rewritten == *bytes, "writing is reproducible");
    return 0;
}

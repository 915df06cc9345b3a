// Composite formats from data: a format string over arguments of every kind, and the same text as the
// format part of one argument. Only FormatError may leave, and no output is larger than the format allows.
#include <limits>

#include "engine/text/Format.h"
#include "tests/fuzz/FuzzInput.h"

using engine::FormatArg;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static const std::vector<FormatArg> args{
        FormatArg(-1234567),
        FormatArg(0.125),
        FormatArg("한글 text"),
        FormatArg(3.5f),
        FormatArg(std::numeric_limits<std::uint64_t>::max()),
        FormatArg(nullptr),
        FormatArg(true),
        FormatArg(std::numeric_limits<double>::max()),
        FormatArg(-std::numeric_limits<double>::denorm_min()),
        FormatArg(std::numeric_limits<double>::quiet_NaN()),
        FormatArg(static_cast<std::int16_t>(-7)),
    };
    if (size == 0) return 0;
    // The first byte picks the argument that takes the rest as its format part, so that each input costs
    // one custom format rather than one per argument.
    const FormatArg& chosen = args[data[0] % args.size()];
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    try {
        const std::string out = engine::Format(text, args);
        fuzz::Check(out.size() <= (std::size_t{16} << 20) + size, "the output is bounded");
    } catch (const engine::FormatError&) {
    }
    try {
        chosen.ToString(text);
    } catch (const engine::FormatError&) {
    }
    return 0;
}

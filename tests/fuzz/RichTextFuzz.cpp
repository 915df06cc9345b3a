// Rich text of any bytes: the runs read as the text without its tags, none is empty, and neighbours differ
// in style (runs of one colour, weight and size are joined).
#include "engine/ui/RichText.h"
#include "tests/fuzz/FuzzInput.h"

using engine::RichText;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    const engine::Color base(0.2f, 0.4f, 0.6f, 1.0f);
    const auto runs = RichText::Parse(text, base);
    std::string joined;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        fuzz::Check(!runs[i].text.empty(), "no run is empty");
        if (i > 0)
            fuzz::Check(!(runs[i].color == runs[i - 1].color) || runs[i].bold != runs[i - 1].bold ||
                            runs[i].size != runs[i - 1].size,
                        "neighbouring runs differ in style");
        joined += runs[i].text;
    }
    fuzz::Check(joined == RichText::StripTags(text), "the runs read as the text without its tags");
    return 0;
}

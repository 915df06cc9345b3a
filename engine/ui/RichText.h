#pragma once
// The styled runs of a text with tags: `<color=#rrggbb>...</color>` (or #rrggbbaa), `<b>...</b>` and
// `<size=N>...</size>` (N pixels, 1 to 500), nestable. A tag that is malformed, unknown or without its
// partner of the same kind is text like any other and drawn as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TextRun {
    std::string text;  // may hold line breaks
    Color color;
    bool bold = false;
    int size = 0;  // pixels; 0: the label's size

    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // The runs of `text` over `baseColor`, neighbours of one style joined; no empty runs.
    static std::vector<TextRun> Parse(std::string_view text, const Color& baseColor);
    // The same runs as one plain string: what the text reads without its tags.
    static std::string StripTags(std::string_view text);
};

}  // namespace engine

/*
 * Splits tagged text into runs of one style each. ReadTag recognises single tags, MatchedTags
 * keeps those that pair up, and Parse walks over the pairs with the current colour, bold depth and
 * size. Anything malformed or without a partner is not treated as a tag and stays in the text as
 * written.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstddef>
#include <optional>

namespace engine {

namespace {

enum class Kind { Color, Bold, Size };

// Offsets are bytes into the parsed text. The colour and the size carry meaning only in an opening
// tag of their kind.
struct Tag {
    std::size_t begin;
    std::size_t end;  // one past '>'
    Kind kind;
    bool closing;
    Color color;
    int size = 0;
    bool matched = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1 for the six-digit form: "FF8000" gives 1, about 0.5, 0 and 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<int> ParseSize(std::string_view digits) {
    int size = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    // The end check refuses trailing characters such as "12px"; empty or overflowing digits come
    // back as an error.
    if (error != std::errc() || end != digits.data() + digits.size() || size < 1 || size > 500)
        return std::nullopt;
    return size;
}

// The tag starting at `at` (a '<'), when it is a well-formed tag of a known kind.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view inner = text.substr(at + 1, close - at - 1);
    const std::size_t end = close + 1;
    // Names must match exactly, so other letter case or added spaces leave the tag as plain text.
    if (inner == "/color") return Tag{at, end, Kind::Color, true, Color()};
    if (inner == "/b") return Tag{at, end, Kind::Bold, true, Color()};
    if (inner == "/size") return Tag{at, end, Kind::Size, true, Color()};
    if (inner == "b") return Tag{at, end, Kind::Bold, false, Color()};
    if (inner.starts_with("size=")) {
        const std::optional<int> size = ParseSize(inner.substr(5));
        if (!size) return std::nullopt;
        return Tag{at, end, Kind::Size, false, Color(), *size};
    }
    if (inner.starts_with("color=#")) {
        const std::optional<Color> color = ParseHexColor(inner.substr(7));
        if (!color) return std::nullopt;
        return Tag{at, end, Kind::Color, false, *color};
    }
    return std::nullopt;
}

// The well-formed tags that have a partner: a closing tag closes the innermost open tag of its kind.
std::vector<Tag> MatchedTags(std::string_view text) {
    std::vector<Tag> tags;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1))
        if (std::optional<Tag> tag = ReadTag(text, at)) {
            tags.push_back(*tag);
            // The loop searches from at + 1, so this resumes right after the '>'. When no tag was
            // read, the search goes on just past the '<', which lets "<<b>" still find its bold
            // tag.
            at = tag->end - 1;
        }
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (!tags[i].closing) {
            open.push_back(i);
            continue;
        }
        // Open tags of other kinds are passed over and stay open, so overlapping pairs work: in
        // "<b><size=20>x</b></size>" all four tags match.
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (tags[*it].kind == tags[i].kind) {
                tags[*it].matched = tags[i].matched = true;
                // A reverse iterator's base lies one element further on, so next(it).base() is the
                // very element that it refers to.
                open.erase(std::next(it).base());
                break;
            }
    }
    std::erase_if(tags, [](const Tag& t) { return !t.matched; });
    return tags;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const TextRun& style) {
    if (text.empty()) return;
    TextRun run = style;
    // Text in the same style as the last run joins it, so tags that change nothing do not split
    // the text.
    if (!runs.empty() && runs.back().color == run.color && runs.back().bold == run.bold &&
        runs.back().size == run.size) {
        runs.back().text.append(text);
        return;
    }
    run.text = std::string(text);
    runs.push_back(std::move(run));
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const Color& baseColor) {
    std::vector<TextRun> runs;
    // The base entries stay at the bottom of both stacks: only matched tags arrive here, so each
    // pop has its own earlier push. Size 0 stands for text outside any size tag.
    std::vector<Color> colors{baseColor};
    int bold = 0;
    std::vector<int> sizes{0};
    std::size_t from = 0;
    for (const Tag& tag : MatchedTags(text)) {
        // The text before a tag is added in the style that held until then, and only afterwards
        // does the tag change it: "a<b>c</b>" gives a plain "a" and a bold "c".
        Append(runs, text.substr(from, tag.begin - from), {{}, colors.back(), bold > 0, sizes.back()});
        switch (tag.kind) {
            case Kind::Color:
                if (tag.closing)
                    colors.pop_back();
                else
                    colors.push_back(tag.color);
                break;
            case Kind::Bold:
                bold += tag.closing ? -1 : 1;
                break;
            case Kind::Size:
                if (tag.closing)
                    sizes.pop_back();
                else
                    sizes.push_back(tag.size);
                break;
        }
        from = tag.end;
    }
    // The rest after the last tag, or the whole text when no tag matched.
    Append(runs, text.substr(from), {{}, colors.back(), bold > 0, sizes.back()});
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string plain;
    // The base colour does not matter, as only the text of the runs is kept. Unmatched tags remain
    // in the result.
    for (const TextRun& run : Parse(text, Color())) plain += run.text;
    return plain;
}

}  // namespace engine

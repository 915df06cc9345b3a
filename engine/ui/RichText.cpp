#include "engine/ui/RichText.h"

#include <cstddef>
#include <optional>

namespace engine {

namespace {

struct Tag {
    std::size_t begin;
    std::size_t end;  // one past '>'
    bool closing;
    Color color;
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
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

// The tag starting at `at` (a '<'), when it is a well-formed colour tag.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view inner = text.substr(at + 1, close - at - 1);
    if (inner == "/color") return Tag{at, close + 1, true, Color()};
    constexpr std::string_view open = "color=#";
    if (inner.substr(0, open.size()) != open) return std::nullopt;
    std::optional<Color> color = ParseHexColor(inner.substr(open.size()));
    if (!color) return std::nullopt;
    return Tag{at, close + 1, false, *color};
}

std::vector<Tag> MatchedTags(std::string_view text) {
    std::vector<Tag> tags;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1))
        if (std::optional<Tag> tag = ReadTag(text, at)) {
            tags.push_back(*tag);
            at = tag->end - 1;
        }
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (!tags[i].closing) {
            open.push_back(i);
        } else if (!open.empty()) {
            tags[open.back()].matched = tags[i].matched = true;
            open.pop_back();
        }
    }
    std::erase_if(tags, [](const Tag& t) { return !t.matched; });
    return tags;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const Color& color) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text.append(text);
    else
        runs.push_back({std::string(text), color});
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const Color& baseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> colors{baseColor};
    std::size_t from = 0;
    for (const Tag& tag : MatchedTags(text)) {
        Append(runs, text.substr(from, tag.begin - from), colors.back());
        if (tag.closing)
            colors.pop_back();
        else
            colors.push_back(tag.color);
        from = tag.end;
    }
    Append(runs, text.substr(from), colors.back());
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string plain;
    for (const TextRun& run : Parse(text, Color())) plain += run.text;
    return plain;
}

}  // namespace engine

#include "core/text/TextLanguage.h"

#include <optional>

namespace Zendra {

std::string TextLanguage::GetText(int argLang, std::string_view argText) {
    // Only an object is a pair: "null" or a number is a plain text that happens to read as JSON.
    const std::size_t first = argText.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || argText[first] != '{') return std::string(argText);
    const std::optional<TextLanguage> pair = engine::JsonRecord::FromJson<TextLanguage>(argText);
    if (!pair) return std::string(argText);
    return argLang == 0 ? pair->kor : pair->eng;
}

}  // namespace Zendra

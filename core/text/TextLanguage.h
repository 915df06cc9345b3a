#pragma once
// A text of a remote document in two languages, written as the JSON object {"kor": ..., "eng": ...}.
#include <string>
#include <string_view>

#include "engine/text/JsonRecord.h"

namespace Zendra {

struct TextLanguage {
    std::string kor;
    std::string eng;

    // The Korean half for language 0 and the English half for every other value; a text that is no
    // such object comes back as it is.
    static std::string GetText(int argLang, std::string_view argText);
};

JSON_FIELDS(TextLanguage, kor, eng)

}  // namespace Zendra

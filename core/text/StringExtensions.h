#pragma once
// Two small text operations: joining with a delimiter, and the file name at the end of a link.
#include <string>
#include <string_view>

namespace Zendra {

class StringExtensions {
public:
    // source + delimeter + add; either part alone when the other is empty.
    static std::string Attach(std::string_view source, std::string_view add, std::string_view delimeter);
    // The last segment of the link's path with its escapes decoded ("https://a.b/c/d%20e.png?x" gives
    // "d e.png"); "" with an error log line when the text is no absolute link.
    static std::string GetFileNameFromUrl(std::string_view url);
};

}  // namespace Zendra

/*
 * Joins two texts with a delimiter and takes the file name from the end of an absolute link. For a
 * link, the scheme, authority, query and fragment are cut away first, then the escapes in the
 * remaining path are decoded, and what follows the last slash is the name.
 */
#include "core/text/StringExtensions.h"

#include <cctype>
#include <optional>

#include "core/log/DebugEmpty.h"

namespace Zendra {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" escapes decoded; a "%" that starts no escape stays as it is.
std::string Unescape(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must be there, so "%4" at the end of a text stays as it is. "%20" gives 2 *
        // 16 + 0 = 32, a space.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                result += static_cast<char>(high * 16 + low);
                // Decoded output is not read again: "%2541" becomes "%41" and not "A".
                i += 2;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

// The path of an absolute link: a scheme (a letter, then letters, digits, "+", "-", "."), ":", and for a
// link with an authority ("//host") a host unless it is a file link. None for anything else.
std::optional<std::string_view> AbsolutePath(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::nullopt;
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // A slash before the colon also ends up here, so "a/b:c" is no absolute link.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    std::string scheme;
    for (char c : url.substr(0, colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view rest = url.substr(colon + 1);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t end = rest.find_first_of("/?#");
        const std::string_view authority = rest.substr(0, end);
        if (authority.empty() && scheme != "file") return std::nullopt;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    } else if (rest.empty()) {
        return std::nullopt;
    }
    // The query goes before anyone looks for the last slash, so a slash inside it cannot be taken
    // for one of the path.
    return rest.substr(0, rest.find_first_of("?#"));
}

}  // namespace

std::string StringExtensions::Attach(std::string_view source, std::string_view add,
                                     std::string_view delimeter) {
    if (source.empty()) return std::string(add);
    if (add.empty()) return std::string(source);
    std::string result(source);
    result += delimeter;
    result += add;
    return result;
}

std::string StringExtensions::GetFileNameFromUrl(std::string_view url) {
    const std::optional<std::string_view> path = AbsolutePath(url);
    if (!path) {
        Debug::LogErrorFormat("StringExtensions.GetFileNameFromUrl({0}) is failed!", url);
        return "";
    }
    // Decoding comes before the search, so an escaped slash separates too: "/a%2Fb.png" gives
    // "b.png".
    const std::string local = Unescape(*path);
    const std::size_t slash = local.find_last_of('/');
    return slash == std::string::npos ? local : local.substr(slash + 1);
}

}  // namespace Zendra

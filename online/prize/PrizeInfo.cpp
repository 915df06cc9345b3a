/*
 * Reads the prize document from JSON, picks an application's item and splits its winner text into
 * ids. Parse falls back to an empty document, for which GetItem still returns an item, so callers
 * need no separate case for failure.
 */
#include "online/prize/PrizeInfo.h"

#include <algorithm>
#include <optional>

#include "engine/text/JsonRecord.h"

namespace Zendra {

// Members are matched by the names listed here, so a new member of Item has to be added to this
// list to be read.
JSON_FIELDS(PrizeInfo::Item, name, eventName, version, imageUrl, imageVersion, eventUrl, urlGoogleForm,
            urlUserNumber, urlNickName, urlProductName, urlBuildVersion, urlPrizeVersion,
            urlGoogleForm_Winner, urlUserNumber_Winner, urlNickName_Winner, urlProductName_Winner,
            urlBuildVersion_Winner, urlPrizeVersion_Winner, urlName_Winner, urlPhoneNumber_Winner,
            urlEmailAddress_Winner, urlRejection_Winner, urlAgreementLink, eventPopupTitle, eventMessage,
            eventExplanation, eventButtonText, winnerPopupTitle, winnerMessage, winnerExplanation, enable,
            enable_Winner, Winners)
JSON_FIELDS(PrizeInfo, items)

namespace {

// The platform's trim: white space at both ends.
std::string Trim(const std::string& text) {
    auto space = [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    std::size_t begin = 0, end = text.size();
    while (begin < end && space(text[begin])) ++begin;
    while (end > begin && space(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t at = text.find(separator, begin);
        parts.push_back(text.substr(begin, at == std::string::npos ? std::string::npos : at - begin));
        if (at == std::string::npos) return parts;
        begin = at + 1;
    }
}

}  // namespace

PrizeInfo::Item PrizeInfo::GetItem(const std::string& name) const {
    for (const Item& item : items)
        if (item.name == name) return item;
    // The default item has both enable flags false, so an application without an entry has its
    // event switched off.
    Item item;
    item.name = name;
    return item;
}

PrizeInfo PrizeInfo::Parse(std::string_view text, std::string* error) {
    return engine::JsonRecord::FromJson<PrizeInfo>(text, error).value_or(PrizeInfo{});
}

std::vector<std::string> PrizeInfo::SplitWinners(const std::string& winners) {
    // "A1,\nB2\n" is trimmed to "A1,\nB2", loses its line feed and splits into "A1" and "B2".
    if (winners.find(',') != std::string::npos) {
        std::string joined = Trim(winners);
        std::erase(joined, '\n');
        return Split(joined, ',');
    }
    return Split(Trim(winners), '\n');
}

}  // namespace Zendra

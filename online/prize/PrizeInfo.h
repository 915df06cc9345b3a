#pragma once
// The operator's prize document: one item per application, selected by the product name, with the
// event's texts, picture, entry and winner forms and its winners. Read by member name; a missing member
// keeps its default, and a text that is not such a document reads as an empty one.
#include <string>
#include <string_view>
#include <vector>

namespace Zendra {

struct PrizeInfo {
    struct Item {
        std::string name;
        std::string eventName;
        int version = 0;
        std::string imageUrl;
        int imageVersion = 0;
        std::string eventUrl;
        std::string urlGoogleForm;
        std::string urlUserNumber;
        std::string urlNickName;
        std::string urlProductName;
        std::string urlBuildVersion;
        std::string urlPrizeVersion;
        std::string urlGoogleForm_Winner;
        std::string urlUserNumber_Winner;
        std::string urlNickName_Winner;
        std::string urlProductName_Winner;
        std::string urlBuildVersion_Winner;
        std::string urlPrizeVersion_Winner;
        std::string urlName_Winner;
        std::string urlPhoneNumber_Winner;
        std::string urlEmailAddress_Winner;
        std::string urlRejection_Winner;
        std::string urlAgreementLink;
        std::string eventPopupTitle;
        std::string eventMessage;
        std::string eventExplanation;
        std::string eventButtonText;
        std::string winnerPopupTitle;
        std::string winnerMessage;
        std::string winnerExplanation;
        bool enable = false;
        bool enable_Winner = false;
        std::string Winners;
    };

    std::vector<Item> items;

    // The first item named `name` (exact comparison); a default item with that name when none is.
    Item GetItem(const std::string& name) const;

    // The document of `text`; an empty one (with `error` saying why) when the text is not one.
    static PrizeInfo Parse(std::string_view text, std::string* error = nullptr);
    // The winners' ids of an item's `Winners` text: with a comma, trimmed, line feeds deleted and split on
    // commas; otherwise trimmed and split on line feeds. The ids themselves are not trimmed.
    static std::vector<std::string> SplitWinners(const std::string& winners);
};

}  // namespace Zendra

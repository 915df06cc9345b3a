#pragma once
// The operator's list of the maker's apps: each entry's store pages, pictures and the app it promotes
// from itself, with the referrer that a store link carries.
#include <string>
#include <string_view>
#include <vector>

namespace Zendra {

struct CrossPromotionInfo {
    static constexpr const char* REFERRER_URL =
        "&referrer=utm_source%3D{0}%26utm_medium%3D{1}%26utm_campaign%3D{2}";

    struct Item {
        std::string name;
        int version = 0;
        std::string imageUrl;
        std::string imageUrlBanner;
        std::string urlAppStore;
        std::string urlGooglePlay;
        std::string urlOneStore;
        bool enable_GooglePlay = false;
        std::string targetProductName_GooglePlay;
        bool enable_AppStore = false;
        std::string targetProductName_AppStore;
        bool enable_OneStore = false;
        std::string targetProductName_OneStore;

        Item() = default;
        // An entry for a name the list lacks: every store enabled, no texts.
        explicit Item(std::string itemName);

        std::string targetProductName() const {
            return enable_GooglePlay ? targetProductName_GooglePlay : "";
        }
        const std::string& marketUrl() const { return urlGooglePlay; }
        std::string GetReferrerUrl(const std::string& source, const std::string& medium,
                                   const std::string& content) const;
    };

    std::vector<Item> items;

    Item GetItem(const std::string& name) const;
    // A random entry with a banner picture other than this app's own; an entry named "" when none has.
    // `draw` gives an integer in [0, count).
    template <class Draw>
    Item GetItem_RandomBanner(const std::string& ownName, Draw&& draw) const {
        std::vector<const Item*> candidates;
        for (const Item& item : items)
            if (!item.imageUrlBanner.empty() && item.name != ownName) candidates.push_back(&item);
        if (candidates.empty()) return Item(std::string());
        if (candidates.size() == 1) return *candidates[0];
        return *candidates[static_cast<std::size_t>(draw(static_cast<int>(candidates.size())))];
    }

    static std::string GenerateReferrerUrl(const std::string& storeUrl, const std::string& source,
                                           const std::string& medium, const std::string& content);
    // The list of `text`; an empty one (with `error` saying why) when the text is not one.
    static CrossPromotionInfo Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace Zendra

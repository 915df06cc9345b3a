/*
 * Reads the app list from JSON, looks entries up by name and builds store links with a referrer.
 */
#include "online/crosspromo/CrossPromotionInfo.h"

#include <utility>

#include "engine/text/Format.h"
#include "engine/text/JsonRecord.h"

namespace Zendra {

JSON_FIELDS(CrossPromotionInfo::Item, name, version, imageUrl, imageUrlBanner, urlAppStore, urlGooglePlay,
            urlOneStore, enable_GooglePlay, targetProductName_GooglePlay, enable_AppStore,
            targetProductName_AppStore, enable_OneStore, targetProductName_OneStore)
JSON_FIELDS(CrossPromotionInfo, items)

CrossPromotionInfo::Item::Item(std::string itemName)
    : name(std::move(itemName)), enable_GooglePlay(true), enable_AppStore(true), enable_OneStore(true) {}

std::string CrossPromotionInfo::Item::GetReferrerUrl(const std::string& source, const std::string& medium,
                                                     const std::string& content) const {
    return GenerateReferrerUrl(urlGooglePlay, source, medium, content);
}

// Returns a copy of the first entry with exactly this name, so a later duplicate is ignored. For
// an unknown name the result has no target and no addresses, which callers test instead of a null.
CrossPromotionInfo::Item CrossPromotionInfo::GetItem(const std::string& name) const {
    for (const Item& item : items)
        if (item.name == name) return item;
    return Item(name);
}

std::string CrossPromotionInfo::GenerateReferrerUrl(const std::string& storeUrl, const std::string& source,
                                                    const std::string& medium, const std::string& content) {
    // The suffix begins with "&", so storeUrl must already hold a query. Its %3D and %26 are an
    // encoded "=" and "&", which keeps the three utm values inside the one referrer parameter;
    // `content` becomes utm_campaign.
    return storeUrl + engine::FormatArgs(REFERRER_URL, source, medium, content);
}

CrossPromotionInfo CrossPromotionInfo::Parse(std::string_view text, std::string* error) {
    return engine::JsonRecord::FromJson<CrossPromotionInfo>(text, error).value_or(CrossPromotionInfo{});
}

}  // namespace Zendra

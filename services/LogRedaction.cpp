#include "services/LogRedaction.h"

namespace services {

std::string ShortId(const std::string& id) {
    constexpr std::size_t KEPT = 4;
    if (id.size() <= KEPT) return id.empty() ? id : std::string("…");
    return id.substr(0, KEPT) + "…";
}

std::string LinkForLog(const std::string& url) {
    const std::size_t cut = url.find_first_of("?#");
    if (cut == std::string::npos) return url;
    return url.substr(0, cut) + "?…";
}

}  // namespace services

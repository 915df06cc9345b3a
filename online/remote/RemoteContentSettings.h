#pragma once
// Where the operator's content comes from and how much of it is taken: the addresses of the prize
// document and the cross-promotion list, whether local sources (file:// paths, loopback http://) are
// allowed beside https, and the size and time caps of every download. Read from the data folder's
// "operator_content.json" at the first look; a missing or malformed file is logged and the defaults
// hold (no addresses: no event and no promotion, nothing fails). Main thread only.
#include <cstddef>
#include <string>

namespace Zendra {

struct RemoteContentSettings {
    static constexpr const char* FILE_NAME = "operator_content.json";

    std::string prizeDocumentUrl;
    std::string crossPromotionUrl;
    bool allowLocalSources = false;
    std::size_t maxDocumentBytes = 1u << 20;
    std::size_t maxPictureBytes = 8u << 20;
    double timeoutSeconds = 20;

    // The settings in use: the data folder's file, read once, unless Override set others.
    static const RemoteContentSettings& Get();
    // Uses `settings` instead of the file's until Reload (tests, a local trial).
    static void Override(const RemoteContentSettings& settings);
    // Reads the file again at the next look.
    static void Reload();
};

}  // namespace Zendra

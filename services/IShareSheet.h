#pragma once
// The platform's share sheet: a text (with its subject, MIME type and the sheet's title) or a picture
// file handed to whatever app the player picks. Reports nothing back.
#include <memory>
#include <string>

namespace services {

struct TextShare {
    std::string body;
    std::string subject;
    std::string mimeType;
    std::string chooserTitle;
};

class IShareSheet {
public:
    virtual ~IShareSheet() = default;

    virtual void ShareText(const TextShare& share) = 0;
    virtual void ShareImage(const std::string& path) = 0;

    // The installed sheet; the local one (clipboard and share log) when none was installed.
    static std::shared_ptr<IShareSheet> DefaultInstance();
    static void SetDefaultInstance(std::shared_ptr<IShareSheet> sheet);
};

}  // namespace services

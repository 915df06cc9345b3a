#pragma once
// The link opener of this machine: the desktop's browser (or the app the system gives the scheme to),
// through the drawing library's desktop bridge; without a bridge (headless) the link is only logged.
#include "services/ILinkOpener.h"

namespace services {

class LocalLinkOpener : public ILinkOpener {
protected:
    bool Launch(const std::string& url) override;
};

}  // namespace services

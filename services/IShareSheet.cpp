/*
 * Keeps the process's one share sheet: the local one is made at the first look-up with none
 * installed, and a sheet installed later replaces it.
 */
#include "services/IShareSheet.h"

#include "services/InstalledService.h"
#include "services/LocalShareSheet.h"

namespace services {

namespace {
constinit InstalledService<IShareSheet> s_installed;
}  // namespace

std::shared_ptr<IShareSheet> IShareSheet::DefaultInstance() {
    return s_installed.Get([] { return std::make_shared<LocalShareSheet>(); });
}

void IShareSheet::SetDefaultInstance(std::shared_ptr<IShareSheet> sheet) {
    s_installed.Set(std::move(sheet));
}

}  // namespace services

/*
 * Searches result lists from front to back, by rule name or by equality, and words a penalty for
 * display. Null entries are skipped, and of several results with one name the first is taken.
 */
#include "game/scoring/CombiInfoExtension.h"

#include "engine/text/Format.h"

namespace Moonfield {

CombiInfoPtr CombiInfoExtension::GetInfo(const CombiInfoList& infos, const ICombination* combination) {
    if (!combination) return nullptr;
    return GetInfo(infos, combination->name());
}

CombiInfoPtr CombiInfoExtension::GetInfo(const CombiInfoList& infos, const std::string& szName) {
    for (const CombiInfoPtr& info : infos)
        if (info && info->name() == szName) return info;
    return nullptr;
}

const CombiInfo* CombiInfoExtension::FindInfo(const CombiInfoList& infos, const std::string& szName) {
    for (const CombiInfoPtr& info : infos)
        if (info && info->name() == szName) return info.get();
    return nullptr;
}

bool CombiInfoExtension::IsContainEqualInfo(const CombiInfoList& infos, const CombiInfo* combination) {
    if (!combination) return false;
    // The pointer test settles a result handed out again without comparing its fields. Otherwise
    // the virtual Equals() of `combination` decides, so count and penalty results also compare
    // their own figure.
    for (const CombiInfoPtr& info : infos)
        if (info && (info.get() == combination || combination->Equals(*info))) return true;
    return false;
}

std::string CombiInfoExtension::GetDescription(const CombiBakInfo* info) {
    if (!info) return {};
    return engine::Format("{0}({1}배)",
                          {engine::FormatArg(info->name()), engine::FormatArg(info->bakMultiplier())});
}

}  // namespace Moonfield

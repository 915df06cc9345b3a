#pragma once
// Operations on lists of results: lookup by a rule's name, the equality test of a re-score, and the
// description of a penalty ("피박(2배)").
#include <string>

#include "game/scoring/CombiInfo.h"

namespace Moonfield {

class CombiInfoExtension {
public:
    // The first result with the rule's name; none without a rule.
    static CombiInfoPtr GetInfo(const CombiInfoList& infos, const ICombination* combination);
    static CombiInfoPtr GetInfo(const CombiInfoList& infos, const std::string& szName);
    // The same lookup without sharing the result: valid while `infos` holds it.
    static const CombiInfo* FindInfo(const CombiInfoList& infos, const std::string& szName);
    // Some result of `infos` that `combination` equals.
    static bool IsContainEqualInfo(const CombiInfoList& infos, const CombiInfo* combination);
    // "{0}({1}배)" with the penalty's name and multiplier; empty without one.
    static std::string GetDescription(const CombiBakInfo* info);
};

}  // namespace Moonfield

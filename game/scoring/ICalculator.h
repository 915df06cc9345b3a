#pragma once
// A scorer's figures: its points, its current results and the product of its penalty multipliers.
#include <cstdint>
#include <string>

#include "game/scoring/CombiInfo.h"

namespace Moonfield {

class ICalculator {
public:
    virtual ~ICalculator() = default;
    virtual int score() const = 0;
    virtual const CombiInfoList& combiInfos() const = 0;
    // 64 bits, saturating: data may stack enough penalties to pass 32 bits.
    virtual std::int64_t bakMultiplier() const = 0;
    virtual void ClearCombies() = 0;
    virtual CombiInfoPtr GetCombiInfo(const std::string& szName) const = 0;

    // The product of the multipliers of the penalty results among `infos`; 1 with none.
    static std::int64_t BakMultiplierOf(const CombiInfoList& infos);
};

}  // namespace Moonfield

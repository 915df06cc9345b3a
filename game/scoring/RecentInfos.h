#pragma once
// The last few results a rule made, to hand one out again while a new evaluation says the same: results
// are immutable, and one rule is evaluated for both seats' piles in turn, so a single slot would not do.
#include <array>
#include <cstddef>

#include "game/scoring/CombiInfo.h"

namespace Moonfield {

class RecentInfos {
public:
    // The kept result `same` accepts; none when no kept result does.
    template <class Same>
    CombiInfoPtr Find(const Same& same) const {
        for (const CombiInfoPtr& info : m_infos)
            if (info && same(*info)) return info;
        return nullptr;
    }
    // Keeps `info` in place of the oldest, and returns it.
    CombiInfoPtr Keep(CombiInfoPtr info) {
        m_infos[m_next] = info;
        m_next = (m_next + 1) % m_infos.size();
        return info;
    }

private:
    std::array<CombiInfoPtr, 4> m_infos;
    std::size_t m_next = 0;
};

}  // namespace Moonfield

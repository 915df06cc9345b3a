#pragma once
// A weighted list whose entries a subclass owns: running totals of the weights, computed once on first
// use, and the entry at a progress between 0 and 1 laid over the weights like bands on a bar. The list
// may be absent and may hold absent entries, which are skipped.
#include <optional>
#include <vector>

#include "engine/math/Mathf.h"

namespace Zendra {

template <class T, class TRandom>
class PropotionalValueGroup {
public:
    using List = std::vector<std::optional<TRandom>>;

    virtual ~PropotionalValueGroup() = default;

    // The entries in order; nullptr when the list is absent.
    virtual List* listValues() = 0;
    virtual const List* listValues() const = 0;
    virtual void listValues(std::optional<List> values) = 0;

    // Computed on first use and kept: entries added or reweighted later change neither the total nor
    // the running totals until Initialize is called again.
    float totalProportion() {
        if (m_fTotalProportion < 0) Initialize();
        return m_fTotalProportion;
    }

    // The plain float sum of the present weights in list order, each entry keeping the sum up to it.
    void Initialize() {
        m_fTotalProportion = 0;
        if (List* list = listValues())
            for (auto& entry : *list)
                if (entry) {
                    m_fTotalProportion += entry->proportion();
                    entry->SetAccumProportion(m_fTotalProportion);
                }
    }

    // -1 for an absent or empty list. Progress 0 gives the first present entry, 1 the last one with a
    // positive weight; progress outside 0 .. 1 acts as its nearer end.
    int GetIndex01(float fProgress) {
        const List* list = listValues();
        if (!list || list->empty()) return -1;
        float total = totalProportion();
        return IndexAt(engine::Mathf::Clamp(total * fProgress, 0.0f, total), 0);
    }

    // nullptr when the list is absent, the index is outside it or the entry there is absent.
    TRandom* GetValueInfo(int iIndex) {
        List* list = listValues();
        if (!list || iIndex < 0 || static_cast<std::size_t>(iIndex) >= list->size()) return nullptr;
        auto& entry = (*list)[static_cast<std::size_t>(iIndex)];
        return entry ? &*entry : nullptr;
    }
    // T's default where GetValueInfo finds no entry.
    T GetValue(int iIndex) {
        TRandom* entry = GetValueInfo(iIndex);
        return entry ? entry->value() : T{};
    }

protected:
    // Walks the present entries, taking each one's weight off r, and gives the first at which r is
    // used up. When float rounding leaves r above 0 after the last entry, the band that r lay at the
    // top of is the last one with a positive weight, so that one is given; `none` when there is none.
    int IndexAt(float r, int none) {
        const List* list = listValues();
        if (!list) return none;
        int lastPositive = none;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& entry = (*list)[i];
            if (!entry) continue;
            r -= entry->proportion();
            if (r <= 0) return static_cast<int>(i);
            if (entry->proportion() > 0) lastPositive = static_cast<int>(i);
        }
        return lastPositive;
    }

    float m_fTotalProportion = -1.0f;
};

}  // namespace Zendra

#pragma once
// Records ordered by level, looked up by the first level above the one asked for.
#include <vector>

namespace Zendra {

class ILevelData {
public:
    virtual ~ILevelData() = default;
    virtual int level() const = 0;
};

template <class T>
class LevelData {
public:
    std::vector<T> m_data;

    // The first entry whose level is above `level`; when none is, the last entry; none for an empty list.
    const T* GetData(int level) const {
        if (m_data.empty()) return nullptr;
        for (const T& entry : m_data)
            if (entry.level() > level) return &entry;
        return &m_data.back();
    }
};

}  // namespace Zendra

#pragma once
// A keyed table held at class level, one per pair of key and value types, filled once from text by a
// loader the caller hands in.
#include <map>
#include <string>

#include "core/events/EventEx.h"

namespace Zendra {

template <class TKey, class TValue>
class BaseData {
public:
    static inline EventEx::TypeCheck<bool, std::string> s_dataLoader;

    static const std::map<TKey, TValue>& dictionary() { return s_dicData; }

    // The value under the key, or TValue's default.
    static TValue GetData(const TKey& newKey) {
        auto it = s_dicData.find(newKey);
        return it == s_dicData.end() ? TValue{} : it->second;
    }

    // The loader's answer for the text; false without a loader.
    static bool LoadData(const std::string& szData, const EventEx::Check<bool, std::string>& dataLoader) {
        if (dataLoader.isEmpty()) return false;
        return dataLoader(szData);
    }

protected:
    static inline std::map<TKey, TValue> s_dicData;
};

}  // namespace Zendra

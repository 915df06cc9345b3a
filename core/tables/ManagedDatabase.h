#pragma once
// A keyed table that a concrete kind loads from a table asset; keys are unique, the first value added
// under a key stays.
#include <map>
#include <string>

#include "core/log/DebugEmpty.h"
#include "core/log/TypeNames.h"

namespace Zendra {

template <class TKey, class TValue, class TDatabase>
class ManagedDatabase {
public:
    virtual ~ManagedDatabase() = default;

    const std::map<TKey, TValue>& dictionary() const { return dicData; }

    virtual bool LoadDatabase(const std::string& path) = 0;

    void AddData(const TKey& key, const TValue& data) {
        if (!dicData.emplace(key, data).second)
            Debug::LogErrorFormat("{0}.AddData('{1}', '{0}') is failed. the key '{1}' is already exist.",
                                  FullTypeName<TValue>(), key);
    }

    // The value, or TValue's default and an error line for a missing key.
    TValue GetData(const TKey& key) const {
        auto it = dicData.find(key);
        if (it != dicData.end()) return it->second;
        Debug::LogErrorFormat("{0}.GetData('{1}') is failed. {2}", FullTypeName<TValue>(), key,
                              "The given key was not present in the dictionary.");
        return TValue{};
    }

    void ClearDatabase() { dicData.clear(); }

protected:
    std::map<TKey, TValue> dicData;
};

}  // namespace Zendra

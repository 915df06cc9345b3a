#pragma once
// A record that knows its key, with class-level access to the one default table of its kind.
#include <map>
#include <string>

#include "core/tables/ManagedDatabaseCSV.h"

namespace Zendra {

template <class TKey, class TValue, class TDatabase>
class ManagedData {
public:
    TKey Key{};

    static TDatabase& s_dicDefault() {
        static TDatabase database;
        return database;
    }

    static const std::map<TKey, TValue>& dataDictionary() { return s_dicDefault().dictionary(); }
    static TValue GetData(const TKey& key) { return s_dicDefault().GetData(key); }
    static bool LoadData(const std::string& szDataPath) { return s_dicDefault().LoadDatabase(szDataPath); }
    static void ClearData() { s_dicDefault().ClearDatabase(); }
};

template <class TKey, class TValue>
class ManagedDataCSV : public ManagedData<TKey, TValue, ManagedDatabaseCSV<TKey, TValue>> {
public:
    // The file extension of this kind's table assets.
    static constexpr const char* BINARY_DATA_EXTENSION = ".bytes";

    const TKey& ID() const { return this->Key; }
};

}  // namespace Zendra

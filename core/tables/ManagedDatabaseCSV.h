#pragma once
// A keyed table whose asset holds the whole map in the binary object format (the name is historical:
// the bytes are not comma-separated text).
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/log/DebugEmpty.h"
#include "core/tables/ManagedDatabase.h"
#include "core/tables/TableAssetSource.h"
#include "engine/serialization/BinaryFormatter.h"

namespace Zendra {

template <class TKey, class TValue>
class ManagedDatabaseCSV : public ManagedDatabase<TKey, TValue, ManagedDatabaseCSV<TKey, TValue>> {
public:
    using Map = std::map<TKey, TValue>;

    // Loads the table asset of that name and releases it again; false when there is none or its bytes
    // hold no such map.
    bool LoadDatabase(const std::string& path) override {
        std::optional<std::vector<std::uint8_t>> bytes = TableAssetSource::Load(path);
        if (!bytes) {
            Debug::LogErrorFormat("Not Found Table : {0}", path);
            return false;
        }
        bool loaded = LoadDatabase(&*bytes, this->dicData);
        TableAssetSource::Unload(path);
        return loaded;
    }

    // `dicLoad` = the map in `buffer`; a missing buffer leaves it untouched, unreadable bytes leave it
    // empty.
    static bool LoadDatabase(const std::vector<std::uint8_t>* buffer, Map& dicLoad) {
        if (!buffer) {
            Debug::LogError("LoadDatabase is failed!!! buffer is null");
            return false;
        }
        Map read;
        std::string error;
        if (!engine::BinaryFormatter().Deserialize(std::span<const std::uint8_t>(*buffer), read, &error)) {
            dicLoad.clear();
            Debug::LogErrorFormat("LoadDatabase is failed!!! database is null ({0})", error);
            return false;
        }
        dicLoad = std::move(read);
        return true;
    }
};

}  // namespace Zendra

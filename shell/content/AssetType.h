#pragma once
// The engine object type an asset is asked for as: its short name (for log lines) and the test
// whether a loaded object is of it.
#include <string>

#include "engine/Object.h"

namespace Zendra {

struct AssetType {
    std::string name;
    bool (*accepts)(const engine::Object*) = nullptr;

    template <class T>
    static AssetType Of() {
        std::string full = engine::TypeName<T>();
        const std::size_t colon = full.rfind(':');
        return {colon == std::string::npos ? full : full.substr(colon + 1),
                [](const engine::Object* object) { return dynamic_cast<const T*>(object) != nullptr; }};
    }
    bool Accepts(const engine::Object* object) const { return object && (!accepts || accepts(object)); }
};

}  // namespace Zendra

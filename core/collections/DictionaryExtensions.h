#pragma once
// Helpers over maps (std::map, std::unordered_map and the like): reading with a default and picking a
// random key or value from the shared random source. A map passed by pointer may be absent (nullptr).
#include <iterator>
#include <type_traits>

#include "engine/math/Random.h"

namespace Zendra {

class DictionaryExtensions {
public:
    template <class Map>
    static typename Map::mapped_type SafeGetAt(const Map* source, const typename Map::key_type& argKey,
                                               const typename Map::mapped_type& defaultValue) {
        if (!source) return defaultValue;
        auto found = source->find(argKey);
        return found == source->end() ? defaultValue : found->second;
    }
    template <class Map>
    requires(!std::is_pointer_v<Map>) static typename Map::mapped_type
        SafeGetAt(const Map& source, const typename Map::key_type& argKey,
                  const typename Map::mapped_type& defaultValue) {
        return SafeGetAt(&source, argKey, defaultValue);
    }

    // The key of a pair chosen uniformly in the map's own enumeration order; false (and the key
    // type's default) for an absent or empty map.
    template <class Map>
    static bool TryPickRandomKey(const Map* source, typename Map::key_type& argKey) {
        auto pair = PickRandomPair(source);
        if (!source || pair == source->end()) {
            argKey = typename Map::key_type{};
            return false;
        }
        argKey = pair->first;
        return true;
    }
    template <class Map>
    requires(!std::is_pointer_v<Map>) static bool TryPickRandomKey(const Map& source,
                                                                   typename Map::key_type& argKey) {
        return TryPickRandomKey(&source, argKey);
    }

    template <class Map>
    static bool TryPickRandomValue(const Map* source, typename Map::mapped_type& argValue) {
        auto pair = PickRandomPair(source);
        if (!source || pair == source->end()) {
            argValue = typename Map::mapped_type{};
            return false;
        }
        argValue = pair->second;
        return true;
    }
    template <class Map>
    requires(!std::is_pointer_v<Map>) static bool TryPickRandomValue(const Map& source,
                                                                     typename Map::mapped_type& argValue) {
        return TryPickRandomValue(&source, argValue);
    }

private:
    template <class Map>
    static typename Map::const_iterator PickRandomPair(const Map* source) {
        if (!source || source->empty()) return source ? source->end() : typename Map::const_iterator{};
        int n = engine::Random::Range(0, static_cast<int>(source->size()));
        return std::next(source->begin(), n);
    }
};

}  // namespace Zendra

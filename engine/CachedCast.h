#pragma once
// dynamic_cast with the answer kept per dynamic type: the frame loop looks up components by type all the
// time, and a plain dynamic_cast compares type names on every miss. For one most-derived type the place of
// a base inside the object never changes, so the first cast of that type answers every later one
// (for types that hold U once, as every component holds Component once).
#include <climits>
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

template <class T, class U>
T* CachedCast(U* object) {
    if (object == nullptr) return nullptr;
    constexpr std::ptrdiff_t NONE = PTRDIFF_MIN;
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;  // NONE: the type is no T
    };
    static thread_local std::vector<Known> known;
    const std::type_info* type = &typeid(*object);
    char* base = reinterpret_cast<char*>(const_cast<std::remove_cv_t<U>*>(object));
    for (const Known& entry : known)
        if (entry.type == type)
            return entry.offset == NONE ? nullptr : reinterpret_cast<T*>(base + entry.offset);
    T* cast = dynamic_cast<T*>(object);
    known.push_back({type, cast ? reinterpret_cast<const char*>(cast) - base : NONE});
    return cast;
}

}  // namespace engine

#pragma once
// dynamic_cast with the answer kept per dynamic type: the frame loop looks up components by type all the
// time, and a plain dynamic_cast compares type names on every miss. For one most-derived type the place of
// a base inside the object never changes, so the first cast of that type answers every later one
// (for types that hold U once, as every component holds Component once).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace cached_cast {

constexpr std::ptrdiff_t NONE = PTRDIFF_MIN;
struct Known {
    const std::type_info* type;  // null in a slot not taken yet
    std::ptrdiff_t offset;       // NONE: the type is no T
};
// A dynamic type has its place among the few slots after a hash of the address of its type information;
// one that finds them all taken takes over the first.
constexpr unsigned SLOT_BITS = 7;
constexpr unsigned PLACES = 4;

template <class T>
T* At(char* base, const Known& slot) {
    return slot.offset == NONE ? nullptr : reinterpret_cast<T*>(base + slot.offset);
}

// The other places, then the cast itself, kept out of line so that the first place is checked inline.
template <class T, class U>
[[gnu::noinline]] T* Search(U* object, const std::type_info* type, Known* places) {
    char* base = reinterpret_cast<char*>(const_cast<std::remove_cv_t<U>*>(object));
    Known* empty = places[0].type ? nullptr : &places[0];
    for (unsigned i = 1; i < PLACES; ++i) {
        if (places[i].type == type) return At<T>(base, places[i]);
        if (!places[i].type && !empty) empty = &places[i];
    }
    T* cast = dynamic_cast<T*>(object);
    *(empty ? empty : places) = {type, cast ? reinterpret_cast<const char*>(cast) - base : NONE};
    return cast;
}

}  // namespace cached_cast

template <class T, class U>
T* CachedCast(U* object) {
    using namespace cached_cast;
    if (object == nullptr) return nullptr;
    static thread_local Known known[(1u << SLOT_BITS) + PLACES - 1];
    const std::type_info* type = &typeid(*object);
    const std::uint64_t hash =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    Known* places = &known[hash >> (64 - SLOT_BITS)];
    if (places[0].type == type)
        return At<T>(reinterpret_cast<char*>(const_cast<std::remove_cv_t<U>*>(object)), places[0]);
    return Search<T>(object, type, places);
}

}  // namespace engine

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

template <class T, class U>
T* CachedCast(U* object) {
    if (object == nullptr) return nullptr;
    constexpr std::ptrdiff_t NONE = PTRDIFF_MIN;
    struct Known {
        const std::type_info* type;  // null in a slot not taken yet
        std::ptrdiff_t offset;       // NONE: the type is no T
    };
    // One slot per dynamic type, by a hash of the address of its type information; a type meeting a taken
    // slot takes it over.
    constexpr unsigned SLOT_BITS = 7;
    static thread_local Known known[1u << SLOT_BITS];
    const std::type_info* type = &typeid(*object);
    const std::uint64_t hash =
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    Known& slot = known[hash >> (64 - SLOT_BITS)];
    char* base = reinterpret_cast<char*>(const_cast<std::remove_cv_t<U>*>(object));
    if (slot.type == type) return slot.offset == NONE ? nullptr : reinterpret_cast<T*>(base + slot.offset);
    T* cast = dynamic_cast<T*>(object);
    slot = {type, cast ? reinterpret_cast<const char*>(cast) - base : NONE};
    return cast;
}

}  // namespace engine

#pragma once
// Helpers over fixed-length arrays (std::array, std::vector used as an array, or anything with size()
// and operator[]): reading and writing without leaving the range and clamping an index into it.
// An array passed by pointer may be absent (nullptr); the reference forms are the same on a present one.
#include <cstddef>
#include <type_traits>

namespace Zendra {

class ArrayExtensions {
public:
    template <class Array>
    static typename Array::value_type SafeGetAt(const Array* array, int iIndex,
                                                const typename Array::value_type& defaultValue) {
        if (!InRange(array, iIndex)) return defaultValue;
        return (*array)[static_cast<std::size_t>(iIndex)];
    }
    template <class Array>
    requires(!std::is_pointer_v<Array>) static typename Array::value_type
        SafeGetAt(const Array& array, int iIndex, const typename Array::value_type& defaultValue) {
        return SafeGetAt(&array, iIndex, defaultValue);
    }
    // The same with an enumeration value standing for its integer value.
    template <class Array, class E>
    requires std::is_enum_v<E>
    static typename Array::value_type SafeGetAt(const Array* array, E eIndex,
                                                const typename Array::value_type& defaultValue) {
        return SafeGetAt(array, static_cast<int>(eIndex), defaultValue);
    }
    template <class Array, class E>
    requires(std::is_enum_v<E> && !std::is_pointer_v<Array>) static typename Array::value_type
        SafeGetAt(const Array& array, E eIndex, const typename Array::value_type& defaultValue) {
        return SafeGetAt(&array, static_cast<int>(eIndex), defaultValue);
    }

    // Stores the value and answers true; false, with nothing stored, outside the array.
    template <class Array>
    static bool SafeSetAt(Array* array, int iIndex, const typename Array::value_type& argValue) {
        if (!InRange(array, iIndex)) return false;
        (*array)[static_cast<std::size_t>(iIndex)] = argValue;
        return true;
    }
    template <class Array>
    requires(!std::is_pointer_v<Array>) static bool SafeSetAt(Array& array, int iIndex,
                                                              const typename Array::value_type& argValue) {
        return SafeSetAt(&array, iIndex, argValue);
    }

    // -1 for an absent or empty array, else the index clamped to 0 .. length - 1.
    template <class Array>
    static int ClampIndex(const Array* array, int iIndex) {
        if (!array || array->size() == 0) return -1;
        int last = static_cast<int>(array->size()) - 1;
        return iIndex < 0 ? 0 : (iIndex > last ? last : iIndex);
    }
    template <class Array>
    requires(!std::is_pointer_v<Array>) static int ClampIndex(const Array& array, int iIndex) {
        return ClampIndex(&array, iIndex);
    }

    // The nearest element; the element type's default for an absent or empty array.
    template <class Array>
    static typename Array::value_type ClampGetAt(const Array* array, int iIndex) {
        return SafeGetAt(array, ClampIndex(array, iIndex), typename Array::value_type{});
    }
    template <class Array>
    requires(!std::is_pointer_v<Array>) static typename Array::value_type
        ClampGetAt(const Array& array, int iIndex) {
        return ClampGetAt(&array, iIndex);
    }

    // True for an absent array or an index at or past the last element.
    template <class Array>
    static bool IsLastIndex(const Array* array, int iIndex) {
        if (!array) return true;
        return static_cast<long long>(iIndex) >= static_cast<long long>(array->size()) - 1;
    }
    template <class Array>
    requires(!std::is_pointer_v<Array>) static bool IsLastIndex(const Array& array, int iIndex) {
        return IsLastIndex(&array, iIndex);
    }

private:
    template <class Array>
    static bool InRange(const Array* array, int iIndex) {
        return array && iIndex >= 0 && static_cast<std::size_t>(iIndex) < array->size();
    }
};

}  // namespace Zendra

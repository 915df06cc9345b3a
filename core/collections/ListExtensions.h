#pragma once
// Helpers over indexable lists (anything with size() and operator[]): reading without leaving the
// range, random picks from the shared random source, removal at an index, swapping and a backwards walk.
// A list passed by pointer may be absent (nullptr); the reference forms are the same on a present list.
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/collections/EnumeratorIterator.h"
#include "engine/math/Random.h"

namespace Zendra {

// Walks a list from its last element to its first. The count is read when a walk starts and every
// element is read from the list at its own step, so a list that shrinks during a walk makes the walk
// fail with std::out_of_range rather than read past its end.
template <class List>
class ReverseEnumerator {
public:
    using value_type = typename List::value_type;

    explicit ReverseEnumerator(const List* source) : m_source(source) {}

    bool MoveNext() {
        if (!m_started) {
            m_started = true;
            m_index = m_source ? m_source->size() : 0;
        }
        if (m_index == 0) return false;
        --m_index;
        if (m_index >= m_source->size()) throw std::out_of_range("index");
        return true;
    }
    decltype(auto) Current() const { return m_source->at(m_index); }

private:
    const List* m_source;
    std::size_t m_index = 0;
    bool m_started = false;
};

// A lazy backwards sequence over a list; each range-for (or enumerator) starts a fresh walk.
template <class List>
class ReverseSequence {
public:
    using value_type = typename List::value_type;

    explicit ReverseSequence(const List* source) : m_source(source) {}

    ReverseEnumerator<List> GetEnumerator() const { return ReverseEnumerator<List>(m_source); }

    EnumeratorIterator<ReverseEnumerator<List>> begin() const {
        return EnumeratorIterator<ReverseEnumerator<List>>(GetEnumerator());
    }
    std::default_sentinel_t end() const { return {}; }

private:
    const List* m_source;
};

class ListExtensions {
public:
    template <class List>
    static typename List::value_type SafeGetAt(const List* source, int iIndex,
                                               const typename List::value_type& defaultValue) {
        if (!source || iIndex < 0 || static_cast<std::size_t>(iIndex) >= source->size()) return defaultValue;
        return (*source)[static_cast<std::size_t>(iIndex)];
    }
    template <class List>
    requires(!std::is_pointer_v<List>) static typename List::value_type
        SafeGetAt(const List& source, int iIndex, const typename List::value_type& defaultValue) {
        return SafeGetAt(&source, iIndex, defaultValue);
    }

    // -1 for an absent or empty list, else a uniform index from the shared random source.
    template <class List>
    static int PickRandomIndex(const List* source) {
        if (!source || source->empty()) return -1;
        return engine::Random::Range(0, static_cast<int>(source->size()));
    }
    template <class List>
    requires(!std::is_pointer_v<List>) static int PickRandomIndex(const List& source) {
        return PickRandomIndex(&source);
    }

    template <class List>
    static typename List::value_type PickRandomElement(const List* source) {
        int index = PickRandomIndex(source);
        if (index < 0) return typename List::value_type{};
        return (*source)[static_cast<std::size_t>(index)];
    }
    template <class List>
    requires(!std::is_pointer_v<List>) static typename List::value_type
        PickRandomElement(const List& source) {
        return PickRandomElement(&source);
    }

    // Removes and returns the element at `iIndex`; a negative index stands for a random one. An absent
    // or empty list gives the element type's default; an index at or beyond the count throws
    // std::out_of_range and removes nothing.
    template <class List>
    static typename List::value_type PopAt(List* source, int iIndex) {
        if (!source || source->empty()) return typename List::value_type{};
        if (iIndex < 0) iIndex = engine::Random::Range(0, static_cast<int>(source->size()));
        if (static_cast<std::size_t>(iIndex) >= source->size()) throw std::out_of_range("index");
        auto at = source->begin() + iIndex;
        typename List::value_type value = std::move(*at);
        source->erase(at);
        return value;
    }
    template <class List>
    requires(!std::is_pointer_v<List>) static typename List::value_type PopAt(List& source, int iIndex) {
        return PopAt(&source, iIndex);
    }

    // Exchanges two elements. An absent list is left alone; an index outside the list throws
    // std::out_of_range naming it ("indexA" is checked first).
    template <class List>
    static void Swap(List* source, int indexA, int indexB) {
        if (!source) return;
        auto inRange = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < source->size(); };
        if (!inRange(indexA)) throw std::out_of_range("indexA");
        if (!inRange(indexB)) throw std::out_of_range("indexB");
        if (indexA == indexB) return;
        using std::swap;
        swap((*source)[static_cast<std::size_t>(indexA)], (*source)[static_cast<std::size_t>(indexB)]);
    }
    template <class List>
    requires(!std::is_pointer_v<List>) static void Swap(List& source, int indexA, int indexB) {
        Swap(&source, indexA, indexB);
    }

    // The list must outlive the sequence; an absent list gives an empty sequence.
    template <class List>
    static ReverseSequence<List> ReverseIterator(const List* source) {
        return ReverseSequence<List>(source);
    }
    template <class List>
    requires(!std::is_pointer_v<List>) static ReverseSequence<List> ReverseIterator(const List& source) {
        return ReverseSequence<List>(&source);
    }

    template <class List>
    static ReverseEnumerator<List> GetReverseEnumerator(const List* source) {
        return ReverseIterator(source).GetEnumerator();
    }
    template <class List>
    requires(!std::is_pointer_v<List>) static ReverseEnumerator<List> GetReverseEnumerator(
        const List& source) {
        return ReverseIterator(source).GetEnumerator();
    }
};

}  // namespace Zendra

#pragma once
// Helpers over sequences: a lazy shuffle that hands out each element as soon as it is fixed, a typed
// view of an untyped enumerator, a set-wise comparison and a contains test that accepts an absent
// sequence. The shuffle draws from its own generator, never the shared random source, so that a seeded
// generator repeats a deal.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/collections/CastEnumerator.h"
#include "core/collections/EnumeratorIterator.h"
#include "engine/Routine.h"
#include "engine/math/Random.h"

namespace Zendra {

// A generator the shuffle can draw from: Next(min, max) gives an integer in [min, max).
template <class R>
concept ShuffleGenerator = requires(R& rng, int min, int max) {
    { rng.Next(min, max) } -> std::convertible_to<int>;
};

// One enumeration of a shuffled sequence: copies the source at its first step, then fixes one element
// per step (Fisher-Yates from the front).
template <class Source, ShuffleGenerator Rng>
class ShuffleEnumerator {
public:
    using value_type = std::ranges::range_value_t<Source>;

    ShuffleEnumerator(const Source* source, std::shared_ptr<Rng> rng)
        : m_source(source), m_rng(std::move(rng)) {}

    bool MoveNext() {
        if (!m_started) {
            m_started = true;
            m_buffer.assign(std::ranges::begin(*m_source), std::ranges::end(*m_source));
            m_i = 0;
        } else if (m_i < m_buffer.size()) {
            // The element handed out last is fixed; the one it displaced takes its slot.
            m_buffer.at(m_j) = m_buffer[m_i];
            ++m_i;
        }
        if (m_i >= m_buffer.size()) return false;
        m_j = static_cast<std::size_t>(m_rng->Next(static_cast<int>(m_i), static_cast<int>(m_buffer.size())));
        return true;
    }
    // A generator that answers outside [i, count) makes this throw std::out_of_range.
    const value_type& Current() const { return m_buffer.at(m_j); }

private:
    const Source* m_source;
    std::shared_ptr<Rng> m_rng;
    std::vector<value_type> m_buffer;
    std::size_t m_i = 0;
    std::size_t m_j = 0;
    bool m_started = false;
};

// A lazy shuffled sequence. It reads the source only when an enumeration starts, so the source must
// outlive it; every enumeration copies the source anew and draws on from the same generator.
template <class Source, ShuffleGenerator Rng>
class ShuffleSequence {
public:
    using value_type = std::ranges::range_value_t<Source>;

    ShuffleSequence(const Source* source, std::shared_ptr<Rng> rng)
        : m_source(source), m_rng(std::move(rng)) {}

    ShuffleEnumerator<Source, Rng> GetEnumerator() const {
        return ShuffleEnumerator<Source, Rng>(m_source, m_rng);
    }
    EnumeratorIterator<ShuffleEnumerator<Source, Rng>> begin() const {
        return EnumeratorIterator<ShuffleEnumerator<Source, Rng>>(GetEnumerator());
    }
    std::default_sentinel_t end() const { return {}; }

private:
    const Source* m_source;
    std::shared_ptr<Rng> m_rng;
};

class EnumerableExtensions {
public:
    // Steps every routine of `enumerators` once, also after one reported more to do, and also those that
    // have ended; true when at least one has more to do. A null sequence or entry is an argument error.
    static bool MoveNext(const std::vector<engine::Routine*>* enumerators);
    // A routine that steps all of `enumerators` once per step until all have ended; the first pass runs
    // in its first step, and what the routines yield is ignored.
    static engine::Routine CoWaitEnumerators(const std::vector<engine::Routine*>* enumerators);

    // With a new generator seeded from the clock (from the shared source when the run's seed is
    // fixed, so that deals repeat with it).
    template <std::ranges::input_range Source>
    static ShuffleSequence<Source, engine::SeededRandom> Shuffle(const Source& source) {
        return ShuffleIterator(source, std::make_shared<engine::SeededRandom>(engine::Random::TimeSeed()));
    }
    // With a new generator seeded with `Seed`: the same seed gives the same order.
    template <std::ranges::input_range Source>
    static ShuffleSequence<Source, engine::SeededRandom> Shuffle(const Source& source, int Seed) {
        return ShuffleIterator(source, std::make_shared<engine::SeededRandom>(Seed));
    }
    // With the caller's generator, which must outlive the sequence.
    template <std::ranges::input_range Source, ShuffleGenerator Rng>
    static ShuffleSequence<Source, Rng> Shuffle(const Source& source, Rng& rng) {
        return ShuffleIterator(source, std::shared_ptr<Rng>(std::shared_ptr<Rng>{}, &rng));
    }

    // A missing generator is refused at once (std::invalid_argument "rng"), not met in mid-deal.
    template <std::ranges::input_range Source, ShuffleGenerator Rng>
    static ShuffleSequence<Source, Rng> ShuffleIterator(const Source& source, std::shared_ptr<Rng> rng) {
        if (!rng) throw std::invalid_argument("rng");
        return ShuffleSequence<Source, Rng>(&source, std::move(rng));
    }

    // `iterator` (any enumerator with MoveNext() and Current()) with its elements converted to T. An
    // enumerator passed as an lvalue is used in place and must outlive the result; one passed as an
    // rvalue (a routine just made) is kept by it.
    template <class T, class Inner>
    static CastEnumerator<T, Inner> Cast(Inner&& iterator) {
        return CastEnumerator<T, Inner>(std::forward<Inner>(iterator));
    }

    // Same count, and every element of each is found in the other (compared as sets, so
    // multiplicities may differ).
    template <class A, class B>
    static bool ContainsEquals(const A& list1, const B& list2) {
        if (std::ranges::distance(list1) != std::ranges::distance(list2)) return false;
        for (const auto& item : list1)
            if (std::ranges::find(list2, item) == std::ranges::end(list2)) return false;
        for (const auto& item : list2)
            if (std::ranges::find(list1, item) == std::ranges::end(list1)) return false;
        return true;
    }

    // False for an absent sequence.
    template <class Source, class V>
    static bool SafeContains(const Source* source, const V& argValue) {
        return source && std::ranges::find(*source, argValue) != std::ranges::end(*source);
    }
    template <class Source, class V>
    requires(!std::is_pointer_v<Source>) static bool SafeContains(const Source& source, const V& argValue) {
        return SafeContains(&source, argValue);
    }
};

}  // namespace Zendra

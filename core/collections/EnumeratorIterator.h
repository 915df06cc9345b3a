#pragma once
// Lets a range-for walk a lazy sequence whose enumerator has MoveNext() and Current(): the iterator
// owns one enumerator, started when the walk begins.
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

namespace Zendra {

template <class Enumerator>
class EnumeratorIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = typename Enumerator::value_type;
    using difference_type = std::ptrdiff_t;

    EnumeratorIterator() = default;
    explicit EnumeratorIterator(Enumerator enumerator)
        : m_enumerator(std::make_shared<Enumerator>(std::move(enumerator))) {
        Advance();
    }

    decltype(auto) operator*() const { return m_enumerator->Current(); }
    EnumeratorIterator& operator++() {
        Advance();
        return *this;
    }
    void operator++(int) { Advance(); }
    bool operator==(std::default_sentinel_t) const { return m_ended; }

private:
    void Advance() { m_ended = !m_enumerator->MoveNext(); }

    std::shared_ptr<Enumerator> m_enumerator;
    bool m_ended = true;
};

}  // namespace Zendra

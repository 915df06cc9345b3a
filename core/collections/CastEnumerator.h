#pragma once
// An untyped enumerator seen as a typed one: each step advances the inner enumerator and converts its
// current element (a `std::any`, or a variant such as a routine's yield) to the element type T.
#include <any>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

namespace Zendra {

namespace detail {

template <class T>
struct CanBeAbsent : std::bool_constant<std::is_pointer_v<T> || std::is_null_pointer_v<T>> {};
template <class T>
struct CanBeAbsent<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsVariant : std::false_type {};
template <class... A>
struct IsVariant<std::variant<A...>> : std::true_type {};

// An absent element (an empty `std::any`, a variant holding `std::monostate`) stays absent; a T that
// cannot be absent refuses it like any element of another type.
template <class T>
T AbsentElement() {
    if constexpr (CanBeAbsent<T>::value)
        return T{};
    else
        throw std::bad_cast();
}

// An element converts when it holds exactly T.
template <class T, class E>
T CastElement(const E& element) {
    if constexpr (std::is_same_v<E, T>) {
        return element;
    } else if constexpr (std::is_same_v<E, std::any>) {
        if (!element.has_value()) return AbsentElement<T>();
        if (const T* value = std::any_cast<T>(&element)) return *value;
        throw std::bad_any_cast();
    } else {
        static_assert(IsVariant<E>::value, "the inner enumerator's elements are a std::any or a variant");
        if (const T* value = std::get_if<T>(&element)) return *value;
        if (std::holds_alternative<std::monostate>(element)) return AbsentElement<T>();
        throw std::bad_cast();
    }
}

}  // namespace detail

// `Inner` is a reference when the caller keeps the inner enumerator, a value when it was handed over.
template <class T, class Inner>
class CastEnumerator {
public:
    using value_type = T;

    explicit CastEnumerator(Inner inner) : m_inner(std::forward<Inner>(inner)) {}

    // An element of another type throws std::bad_cast after the inner enumerator has moved on. Once
    // the inner enumerator has ended it is not asked again, so this stays ended.
    bool MoveNext() {
        if (m_ended) return false;
        if (!m_inner.MoveNext()) {
            m_ended = true;
            return false;
        }
        m_current = detail::CastElement<T>(m_inner.Current());
        return true;
    }
    const T& Current() const { return m_current; }

private:
    Inner m_inner;
    T m_current{};
    bool m_ended = false;
};

}  // namespace Zendra

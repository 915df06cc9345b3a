#pragma once
// Observable values: one value of a primitive type with the value it had before its last change and a
// re-entrant lock of its own. A set that does not count as equal stores, then notifies every observer
// (with the observable itself) while the lock is held. `ObservableType<T, thisT>` is the plain form,
// `ObservableType<T, EncT, thisT>` the form whose value type is named `EncT` (it holds the plain T) and
// which has a text form; `ObservableNumber` adds the numeric conversions and steps.
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <type_traits>

#include "core/events/Observable.h"
#include "core/numbers/Decimal.h"
#include "engine/serialization/ISerializationCallbacks.h"
#include "engine/text/Format.h"

namespace Zendra {

template <class T>
class IObservableType {
public:
    virtual ~IObservableType() = default;
    virtual T Value() const = 0;
    virtual void setValue(T newValue) = 0;
    virtual T PreValue() const = 0;
    virtual void ResetPrevalue() = 0;
};

template <class T, class X, class Y = void>
class ObservableType;

template <class T, class thisT>
class ObservableType<T, thisT, void>
    : public Observable<thisT>, public IObservableType<T>, public engine::ISerializationCallbacks {
public:
    using ValueType = T;
    using ThisType = thisT;

    explicit ObservableType(T initValue) : curValue(initValue) {}
    // An observer destroyed this object inside a set: a lock must not die held, so let go of the
    // setters' holds here; those setters find the object gone and return without touching it.
    ~ObservableType() override {
        for (; m_setterHolds > 0; --m_setterHolds) thisLock.unlock();
    }

    // Reads take no lock: every user sets and reads on the main thread.
    T Value() const final { return curValue; }
    T PreValue() const final { return preValue; }
    void ResetPrevalue() final { preValue = curValue; }
    operator T() const { return curValue; }

    // The comparison, both stores and the notification of every observer are one step under this
    // object's lock; an observer may set the value again (the lock is re-entrant) and so run a complete
    // nested change before the outer walk goes on. An observer may destroy this object; the set then
    // ends with that observer.
    void setValue(T newValue) final {
        std::unique_lock lock(thisLock);
        if (Equals(newValue)) return;
        preValue = curValue;
        curValue = newValue;
        ++m_setterHolds;
        bool alive = false;
        try {
            alive = this->OnChanged();
        } catch (...) {
            // Observers' failures are caught in the walk: what gets here left it while this object lived.
            --m_setterHolds;
            throw;
        }
        if (!alive) {
            lock.release();  // the destructor has let go of it
            return;
        }
        --m_setterHolds;
    }

    // Whether `newValue` counts as equal to the current value. Here: T's own equality, under which a NaN
    // equals a NaN; each concrete class replaces it with T's plain `==`.
    virtual bool Equals(T newValue) const {
        if constexpr (std::is_floating_point_v<T>)
            return curValue == newValue || (std::isnan(curValue) && std::isnan(newValue));
        else
            return curValue == newValue;
    }

    void OnBeforeStore() override {}
    // The restored values are announced as they are: no lock, no comparison.
    void OnAfterRestore() override { this->OnChanged(); }

protected:
    T preValue{};
    T curValue;

private:
    std::recursive_mutex thisLock;
    int m_setterHolds = 0;  // the holds of `thisLock` by setters inside a notification, under that lock
};

namespace detail {

std::string Utf8OfCodeUnit(char16_t unit);

template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, Decimal>)
        return value.ToString();
    else if constexpr (std::is_same_v<T, char16_t>)
        return Utf8OfCodeUnit(value);
    else
        return engine::FormatArg(value).ToString();
}

}  // namespace detail

template <class T, class EncT, class thisT>
class ObservableType : public ObservableType<T, thisT, void> {
    static_assert(std::is_convertible_v<T, EncT> && std::is_convertible_v<EncT, T>,
                  "EncT holds the plain value of T");

public:
    using ObservableType<T, thisT, void>::ObservableType;

    // The current value's text in T's default format ("True", "42", "0.5").
    std::string ToString() const { return detail::ValueText(this->curValue); }
};

namespace detail {

// Truncates toward zero; out of range saturates at the bounds and a NaN gives 0, where the language
// would leave the result undefined.
template <class I, class F>
I Truncate(F value) {
    if (std::isnan(value)) return 0;
    const long double above = static_cast<long double>(std::numeric_limits<I>::max()) + 1.0L;
    const long double below = static_cast<long double>(std::numeric_limits<I>::min()) - 1.0L;
    if (value >= above) return std::numeric_limits<I>::max();
    if (value <= below) return std::numeric_limits<I>::min();
    return static_cast<I>(value);
}

// The unchecked numeric conversion of the platform from a value of type S to the number type D.
template <class D, class S>
D ConvertNumber(const S& value) {
    if constexpr (std::is_same_v<S, Decimal>) {
        return static_cast<D>(value);
    } else if constexpr (std::is_integral_v<S>) {
        if constexpr (std::is_same_v<D, float> && std::is_unsigned_v<S> && sizeof(S) >= 4)
            return static_cast<float>(static_cast<double>(value));
        else
            return static_cast<D>(value);
    } else if constexpr (std::is_floating_point_v<D>) {
        return static_cast<D>(value);
    } else if constexpr (sizeof(D) < 4) {
        return static_cast<D>(Truncate<std::int32_t>(value));
    } else if constexpr (std::is_unsigned_v<D>) {
        // Negative values go through the signed type of the same width, so -1.0 gives all ones.
        using Signed = std::make_signed_t<D>;
        if (value < 0) return static_cast<D>(Truncate<Signed>(value));
        return Truncate<D>(value);
    } else {
        return Truncate<D>(value);
    }
}

// `value` plus or minus one in T's own arithmetic: integers wrap at their width (computed in the
// unsigned type, so signed types never overflow), floating types add 1.0, decimals step exactly.
template <class T>
T StepNumber(T value, bool up) {
    if constexpr (std::is_integral_v<T>) {
        using U = std::make_unsigned_t<T>;
        const U u = static_cast<U>(value);
        return static_cast<T>(up ? static_cast<U>(u + 1u) : static_cast<U>(u - 1u));
    } else if constexpr (std::is_same_v<T, Decimal>) {
        return up ? ++value : --value;
    } else {
        return up ? value + T(1) : value - T(1);
    }
}

}  // namespace detail

// The numeric observables' additions: explicit conversions to the built-in numbers and `++`/`--`
// through the setter (so a step notifies), returning the same object.
template <class Base>
class ObservableNumber : public Base {
    using T = typename Base::ValueType;
    using Self = typename Base::ThisType;

public:
    using Base::Base;
    // The implicit conversion to T, which the explicit ones below would hide by name.
    using Base::operator T;

    explicit operator float() const requires(!std::is_same_v<T, float>) {
        return detail::ConvertNumber<float>(this->curValue);
    }
    explicit operator double() const requires(!std::is_same_v<T, double>) {
        return detail::ConvertNumber<double>(this->curValue);
    }
    explicit operator std::int64_t() const requires(!std::is_same_v<T, std::int64_t>) {
        return detail::ConvertNumber<std::int64_t>(this->curValue);
    }
    explicit operator std::uint64_t() const requires(!std::is_same_v<T, std::uint64_t>) {
        return detail::ConvertNumber<std::uint64_t>(this->curValue);
    }
    explicit operator std::int32_t() const requires(!std::is_same_v<T, std::int32_t>) {
        return detail::ConvertNumber<std::int32_t>(this->curValue);
    }
    explicit operator std::uint32_t() const requires(!std::is_same_v<T, std::uint32_t>) {
        return detail::ConvertNumber<std::uint32_t>(this->curValue);
    }
    explicit operator std::int16_t() const requires(!std::is_same_v<T, std::int16_t>) {
        return detail::ConvertNumber<std::int16_t>(this->curValue);
    }
    explicit operator std::uint16_t() const requires(!std::is_same_v<T, std::uint16_t>) {
        return detail::ConvertNumber<std::uint16_t>(this->curValue);
    }
    explicit operator std::uint8_t() const requires(!std::is_same_v<T, std::uint8_t>) {
        return detail::ConvertNumber<std::uint8_t>(this->curValue);
    }
    explicit operator std::int8_t() const requires(!std::is_same_v<T, std::int8_t>) {
        return detail::ConvertNumber<std::int8_t>(this->curValue);
    }

    friend Self& operator++(Self& observable) {
        observable.setValue(detail::StepNumber(observable.Value(), true));
        return observable;
    }
    friend Self& operator--(Self& observable) {
        observable.setValue(detail::StepNumber(observable.Value(), false));
        return observable;
    }
};

}  // namespace Zendra

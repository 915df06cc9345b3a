#pragma once
// The framework's typed callbacks, its one event mechanism: handlers bound to an optional target and a
// function, immutable callback lists (`On` without result, `Check` with one), the list operations and
// the holders (`Type`, `TypeCheck`) that owners embed as their event members. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <ranges>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/text/Format.h"

namespace Zendra::EventEx {

namespace detail {

template <class M>
struct MemberTraits : std::false_type {};
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...)> : std::true_type {
    using Class = C;
};
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...) const> : std::true_type {
    using Class = const C;
};
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...) noexcept> : std::true_type {
    using Class = C;
};
template <class R, class C, class... P>
struct MemberTraits<R (C::*)(P...) const noexcept> : std::true_type {
    using Class = const C;
};

template <class F>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

template <class T>
struct IsNullableHandle : std::is_pointer<T> {};
template <>
struct IsNullableHandle<std::nullptr_t> : std::true_type {};
template <class T>
struct IsNullableHandle<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullableHandle<engine::Ref<T>> : std::true_type {};

// Whether a sequence element is a null reference (value-type elements never are).
template <class E>
bool IsNullReference(const E& element) {
    if constexpr (IsNullableHandle<std::remove_cvref_t<E>>::value)
        return element == nullptr;
    else
        return false;
}

}  // namespace detail

// One callable bound to an optional target. Equal handlers have the same target object (identity) and
// the same function; a handler made from a closure equals only itself and its copies.
template <class R, class... Args>
class Handler {
public:
    Handler() = default;

    // `method` called on `target`; a null target or method gives an empty handler.
    template <class T, class M>
    requires(detail::MemberTraits<M>::value) static Handler Member(T* target, M method) {
        using C = typename detail::MemberTraits<M>::Class;
        static_assert(std::is_convertible_v<T*, C*>, "the target must be an object of the method's class");
        static_assert(std::is_invocable_r_v<R, M, C*, const Args&...>,
                      "the method does not fit the signature");
        if (target == nullptr || method == nullptr) return {};
        auto impl = std::make_shared<MemberImpl<C, M>>(static_cast<C*>(target), method);
        impl->m_target = static_cast<const void*>(static_cast<C*>(target));
        if constexpr (std::is_polymorphic_v<T>)
            impl->m_targetType = &typeid(*target);
        else
            impl->m_targetType = &typeid(T);
        // Kept so that observer lists can tell a destroyed engine object without touching it.
        if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<T>>)
            impl->m_life = static_cast<const engine::Object*>(target)->life();
        return Handler(std::move(impl));
    }

    // A free function (equal to the same function) or a closure (equal only to itself); an empty
    // function pointer or std::function gives an empty handler.
    template <class F>
    static Handler Function(F&& function) {
        using D = std::decay_t<F>;
        static_assert(std::is_invocable_r_v<R, D&, const Args&...>,
                      "the function does not fit the signature");
        if constexpr (std::is_pointer_v<D> && std::is_function_v<std::remove_pointer_t<D>>) {
            if (function == nullptr) return {};
            return Handler(std::make_shared<FunctionImpl<D>>(function));
        } else {
            if constexpr (detail::IsStdFunction<D>::value)
                if (!function) return {};
            return Handler(std::make_shared<ClosureImpl<D>>(std::forward<F>(function)));
        }
    }

    // An empty handler calls nothing and gives R's default.
    R operator()(const Args&... args) const {
        if (!m_impl) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return m_impl->Invoke(args...);
    }

    explicit operator bool() const { return m_impl != nullptr; }
    bool operator==(const Handler& other) const {
        if (m_impl == other.m_impl) return true;
        return m_impl && other.m_impl && m_impl->SameAs(*other.m_impl);
    }

    bool hasTarget() const { return m_impl && m_impl->m_target; }
    // True when the target is an engine object that has been destroyed.
    bool isTargetDestroyed() const { return m_impl && m_impl->m_life && !engine::IsAlive(m_impl->m_life); }

    // Log texts: the target's text form ("" without target) and a description of the function.
    std::string TargetText() const {
        if (!hasTarget()) return {};
        if (m_impl->m_life) {
            if (engine::IsAlive(m_impl->m_life)) return m_impl->m_life->object->ToString();
            return engine::TypeName(*m_impl->m_targetType) + " (destroyed)";
        }
        return engine::TypeName(*m_impl->m_targetType);
    }
    std::string MethodText() const { return m_impl ? m_impl->MethodText() : std::string(); }

private:
    struct Impl {
        virtual ~Impl() = default;
        virtual R Invoke(const Args&... args) const = 0;
        virtual bool SameAs(const Impl& other) const = 0;
        virtual std::string MethodText() const = 0;

        const void* m_target = nullptr;
        const std::type_info* m_targetType = nullptr;
        std::shared_ptr<engine::ObjectLife> m_life;
    };

    template <class C, class M>
    struct MemberImpl final : Impl {
        MemberImpl(C* object, M method) : m_object(object), m_method(method) {}
        R Invoke(const Args&... args) const override {
            if constexpr (std::is_void_v<R>)
                std::invoke(m_method, m_object, args...);
            else
                return std::invoke(m_method, m_object, args...);
        }
        bool SameAs(const Impl& other) const override {
            auto* o = dynamic_cast<const MemberImpl*>(&other);
            return o && o->m_object == m_object && o->m_method == m_method;
        }
        std::string MethodText() const override { return engine::TypeName(typeid(M)); }
        C* m_object;
        M m_method;
    };

    template <class P>
    struct FunctionImpl final : Impl {
        explicit FunctionImpl(P function) : m_function(function) {}
        R Invoke(const Args&... args) const override {
            if constexpr (std::is_void_v<R>)
                m_function(args...);
            else
                return m_function(args...);
        }
        bool SameAs(const Impl& other) const override {
            auto* o = dynamic_cast<const FunctionImpl*>(&other);
            return o && o->m_function == m_function;
        }
        std::string MethodText() const override { return engine::TypeName(typeid(P)); }
        P m_function;
    };

    template <class F>
    struct ClosureImpl final : Impl {
        template <class G>
        explicit ClosureImpl(G&& function) : m_function(std::forward<G>(function)) {}
        R Invoke(const Args&... args) const override {
            if constexpr (std::is_void_v<R>)
                m_function(args...);
            else
                return m_function(args...);
        }
        bool SameAs(const Impl&) const override { return false; }
        std::string MethodText() const override { return engine::TypeName(typeid(F)); }
        mutable F m_function;
    };

    explicit Handler(std::shared_ptr<const Impl> impl) : m_impl(std::move(impl)) {}

    // Copies of a handler share one callable, which is what keeps a closure equal to its copies.
    std::shared_ptr<const Impl> m_impl;
};

// A callback-list value: empty (null) or an ordered, never-changing sequence of one or more handlers.
// Adding or removing makes a new value; whoever holds the old one keeps seeing the old handlers.
template <class R, class... Args>
class CallbackList {
public:
    using HandlerType = Handler<R, Args...>;
    using Handlers = std::shared_ptr<const std::vector<HandlerType>>;

    CallbackList() = default;
    CallbackList(std::nullptr_t) {}
    CallbackList(const HandlerType& handler) {
        if (handler) m_handlers = std::make_shared<std::vector<HandlerType>>(1, handler);
    }
    // One handler: `method` on `target`, as in `EventEx::On<int>(this, &Foo::OnValue)`.
    template <class T, class M>
    requires(detail::MemberTraits<M>::value) CallbackList(T* target, M method)
        : CallbackList(HandlerType::Member(target, method)) {}
    // One handler: a free function or a closure.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, CallbackList> &&
             !std::is_same_v<std::remove_cvref_t<F>, HandlerType> &&
             !std::is_null_pointer_v<std::remove_cvref_t<F>> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, const Args&...>) CallbackList(F&& function)
        : CallbackList(HandlerType::Function(std::forward<F>(function))) {}

    // The list made of `handlers` (null or empty: the empty list).
    static CallbackList FromHandlers(Handlers handlers) {
        CallbackList list;
        if (handlers && !handlers->empty()) list.m_handlers = std::move(handlers);
        return list;
    }

    bool isEmpty() const { return m_handlers == nullptr; }
    explicit operator bool() const { return m_handlers != nullptr; }
    std::size_t size() const { return m_handlers ? m_handlers->size() : 0; }
    const HandlerType& operator[](std::size_t index) const { return (*m_handlers)[index]; }
    const Handlers& handlers() const { return m_handlers; }

    // Calls every handler in order with the same arguments; the result is the last handler's. The
    // sequence is read once, so handlers may replace the list that holds it. An empty list calls
    // nothing and gives R's default.
    R operator()(const Args&... args) const {
        Handlers list = m_handlers;
        if (!list) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        const std::size_t last = list->size() - 1;
        for (std::size_t i = 0; i < last; ++i) (*list)[i](args...);
        return (*list)[last](args...);
    }

    // The same handlers in the same order.
    bool operator==(const CallbackList& other) const {
        if (m_handlers == other.m_handlers) return true;
        return m_handlers && other.m_handlers && *m_handlers == *other.m_handlers;
    }

private:
    Handlers m_handlers;
};

// Callback lists without result, with zero to four arguments.
template <class... Args>
using On = CallbackList<void, Args...>;
// Callback lists with a result (bool unless named), with zero to three arguments.
template <class R = bool, class... Args>
using Check = CallbackList<R, Args...>;

namespace detail {

// Where `part` occurs in `whole` as a run of consecutive handlers: the first place or the last one.
template <class H>
std::ptrdiff_t FindRun(const std::vector<H>& whole, const std::vector<H>& part, bool last) {
    if (part.empty() || part.size() > whole.size()) return -1;
    const std::ptrdiff_t places = static_cast<std::ptrdiff_t>(whole.size() - part.size()) + 1;
    for (std::ptrdiff_t k = 0; k < places; ++k) {
        std::ptrdiff_t at = last ? places - 1 - k : k;
        bool match = true;
        for (std::size_t j = 0; j < part.size() && match; ++j) match = whole[at + j] == part[j];
        if (match) return at;
    }
    return -1;
}

}  // namespace detail

// True when `newCallback` is empty or already in the non-empty `callbackList`; false for an empty list.
template <class R, class... Args>
bool isAlreadyAdded(const CallbackList<R, Args...>& callbackList,
                    const std::type_identity_t<CallbackList<R, Args...>>& newCallback) {
    if (callbackList.isEmpty()) return false;
    if (newCallback.isEmpty()) return true;
    return detail::FindRun(*callbackList.handlers(), *newCallback.handlers(), false) >= 0;
}

// The same test over an array of handlers; false for a missing array and for an empty `newCallback`.
template <class R, class... Args>
bool isAlreadyAdded(const std::shared_ptr<const std::vector<Handler<R, Args...>>>& arrayCallbacks,
                    const std::type_identity_t<CallbackList<R, Args...>>& newCallback) {
    if (!arrayCallbacks || newCallback.isEmpty()) return false;
    return detail::FindRun(*arrayCallbacks, *newCallback.handlers(), false) >= 0;
}

// Appends `newDelegate` unless it is already there; false when it was (an empty `newDelegate` counts as
// already there in a non-empty list and changes nothing).
template <class R, class... Args>
bool Combine(CallbackList<R, Args...>& func,
             const std::type_identity_t<CallbackList<R, Args...>>& newDelegate) {
    if (isAlreadyAdded(func, newDelegate)) return false;
    if (newDelegate.isEmpty()) return true;
    if (func.isEmpty()) {
        func = newDelegate;
        return true;
    }
    auto joined = std::make_shared<std::vector<Handler<R, Args...>>>();
    joined->reserve(func.size() + newDelegate.size());
    joined->insert(joined->end(), func.handlers()->begin(), func.handlers()->end());
    joined->insert(joined->end(), newDelegate.handlers()->begin(), newDelegate.handlers()->end());
    func = CallbackList<R, Args...>::FromHandlers(std::move(joined));
    return true;
}

// Removes the last occurrence of `newDelegate`; the others keep their order.
template <class R, class... Args>
void Remove(CallbackList<R, Args...>& func,
            const std::type_identity_t<CallbackList<R, Args...>>& newDelegate) {
    if (func.isEmpty() || newDelegate.isEmpty()) return;
    const auto& whole = *func.handlers();
    std::ptrdiff_t at = detail::FindRun(whole, *newDelegate.handlers(), true);
    if (at < 0) return;
    auto rest = std::make_shared<std::vector<Handler<R, Args...>>>();
    rest->reserve(whole.size() - newDelegate.size());
    rest->insert(rest->end(), whole.begin(), whole.begin() + at);
    rest->insert(rest->end(), whole.begin() + at + static_cast<std::ptrdiff_t>(newDelegate.size()),
                 whole.end());
    func = CallbackList<R, Args...>::FromHandlers(std::move(rest));
}

template <class R, class... Args>
bool AddTo(const std::type_identity_t<CallbackList<R, Args...>>& newDelegate,
           CallbackList<R, Args...>& targetList) {
    return Combine(targetList, newDelegate);
}

template <class R, class... Args>
void DelFrom(const std::type_identity_t<CallbackList<R, Args...>>& newDelegate,
             CallbackList<R, Args...>& targetList) {
    Remove(targetList, newDelegate);
}

// Invokes the whole of `call` once for each element of `targets`, null elements included; nothing when
// either is missing.
template <class Seq, class T>
requires std::ranges::range<const Seq&>
void BroadcastCall(const Seq* targets, const On<T>& call) {
    if (targets == nullptr || call.isEmpty()) return;
    const On<T> list = call;
    for (const auto& element : *targets) list(element);
}
template <class Seq, class T>
requires(std::ranges::range<const Seq&> && !std::is_pointer_v<Seq>) void BroadcastCall(const Seq& targets,
                                                                                       const On<T>& call) {
    BroadcastCall(&targets, call);
}
template <class T>
void BroadcastCall(std::nullptr_t, const On<T>&) {}

// A log line describing `source` (its last handler): "'EventOn<int> : Target = [..], Method = [..]'",
// "null" when empty.
template <class... Args>
std::string ToLogString(const On<Args...>& source) {
    static_assert(sizeof...(Args) <= 4, "callback lists without result take at most four arguments");
    if (source.isEmpty()) return "null";
    const auto& handler = source.handlers()->back();
    std::string format = "'EventOn";
    if constexpr (sizeof...(Args) > 0) {
        format += '<';
        for (std::size_t i = 0; i < sizeof...(Args); ++i) {
            if (i > 0) format += ", ";
            format += '{' + std::to_string(i + 2) + '}';
        }
        format += '>';
    }
    format += " : Target = [{0}], Method = [{1}]'";
    try {
        return engine::Format(format,
                              {handler.TargetText(), handler.MethodText(), engine::TypeName<Args>()...});
    } catch (...) {
        return "null";
    }
}

// An event member: holds one `On` list, empty at construction. Copies start with the same handlers and
// then change independently.
template <class... Args>
class Type {
public:
    using List = On<Args...>;

    Type() = default;
    explicit Type(List newDelegate) requires(sizeof...(Args) == 1) : m_delegate(std::move(newDelegate)) {}

    bool isEmpty() const { return m_delegate.isEmpty(); }
    List Get() const { return m_delegate; }
    // Installs `newDelegate` as it is (no duplicate test).
    void Set(List newDelegate) { m_delegate = std::move(newDelegate); }
    bool Add(const List& newDelegate) { return Combine(m_delegate, newDelegate); }
    void Delete(const List& newDelegate) { Remove(m_delegate, newDelegate); }
    void DeleteAll() { m_delegate = nullptr; }

    // False when empty; otherwise invokes the list and gives true.
    bool Call(const Args&... args) const {
        if (m_delegate.isEmpty()) return false;
        m_delegate(args...);
        return true;
    }

    // Invokes the current list for each element of `value` that is not a null reference; false when the
    // sequence is missing or the holder is empty.
    template <class Seq>
    requires(sizeof...(Args) == 1 && std::ranges::range<const Seq&>) bool BatchCall(const Seq* value) const {
        if (value == nullptr || m_delegate.isEmpty()) return false;
        for (const auto& element : *value) {
            if (detail::IsNullReference(element)) continue;
            m_delegate(element);
        }
        return true;
    }
    template <class Seq>
    requires(sizeof...(Args) == 1 && std::ranges::range<const Seq&> &&
             !std::is_pointer_v<Seq>) bool BatchCall(const Seq& value) const {
        return BatchCall(&value);
    }

private:
    List m_delegate;
};

// An event member whose handlers answer: holds one `Check` list, empty at construction.
template <class R = bool, class... Args>
class TypeCheck {
public:
    using List = Check<R, Args...>;

    TypeCheck() = default;

    bool isEmpty() const { return m_delegate.isEmpty(); }
    List Get() const { return m_delegate; }
    void Set(List newDelegate) { m_delegate = std::move(newDelegate); }
    bool Add(const List& newDelegate) { return Combine(m_delegate, newDelegate); }
    void Delete(const List& newDelegate) { Remove(m_delegate, newDelegate); }
    void DeleteAll() { m_delegate = nullptr; }

    // R's default (false, 0, null) when empty; otherwise the last handler's result.
    R Call(const Args&... args) const {
        if (m_delegate.isEmpty()) return R{};
        return m_delegate(args...);
    }

private:
    List m_delegate;
};

}  // namespace Zendra::EventEx

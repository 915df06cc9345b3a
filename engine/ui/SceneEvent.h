#pragma once
// An event of the user interface with two kinds of listeners: the placed ones, set when the scene is
// built, and the run-time ones that code adds and removes. Invoke calls the placed listeners, then the
// run-time ones, each kind in the order it was added. Main thread only.
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

// One listener: a callable with an identity, so that the listener that was added can be removed again.
// A member listener equals every listener made from the same object and method; a listener made from a
// closure equals only itself and its copies.
template <class... Args>
class SceneAction {
public:
    SceneAction() = default;
    // A free function (equal to the same function) or a closure; an empty function pointer or
    // std::function gives an empty listener.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SceneAction> &&
             std::is_invocable_v<std::decay_t<F>&, const Args&...>) SceneAction(F&& function) {
        using D = std::decay_t<F>;
        if constexpr (std::is_function_v<std::remove_reference_t<F>>) {
            m_impl = std::make_shared<FunctionImpl<D>>(function);
        } else if constexpr (std::is_pointer_v<D>) {
            if (function != nullptr) m_impl = std::make_shared<FunctionImpl<D>>(function);
        } else {
            if constexpr (IsStdFunction<D>::value)
                if (!function) return;
            m_impl = std::make_shared<ClosureImpl<D>>(std::forward<F>(function));
        }
    }

    // `method` called on `target`; a null target or method gives an empty listener. When the target is an
    // engine object, the listener is passed over once that object has been destroyed.
    template <class T, class M>
    static SceneAction Member(T* target, M method) {
        static_assert(std::is_invocable_v<M, T*, const Args&...>, "the method does not fit the event");
        SceneAction action;
        if (target == nullptr || method == nullptr) return action;
        auto impl = std::make_shared<MemberImpl<T, M>>(target, method);
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>)
            impl->m_life = static_cast<const Object*>(target)->life();
        action.m_impl = std::move(impl);
        return action;
    }

    explicit operator bool() const { return m_impl != nullptr; }
    bool operator==(const SceneAction& other) const {
        if (m_impl == other.m_impl) return true;
        return m_impl && other.m_impl && m_impl->SameAs(*other.m_impl);
    }
    // True when the target was an engine object that has been destroyed.
    bool isTargetDestroyed() const { return m_impl && m_impl->m_life && !IsAlive(m_impl->m_life); }

    // Calls the listener; an empty listener, or one whose target is gone, does nothing.
    void operator()(const Args&... args) const {
        if (m_impl && !isTargetDestroyed()) m_impl->Invoke(args...);
    }

private:
    template <class F>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    struct Impl {
        virtual ~Impl() = default;
        virtual void Invoke(const Args&... args) const = 0;
        virtual bool SameAs(const Impl& other) const = 0;
        std::shared_ptr<ObjectLife> m_life;
    };
    template <class T, class M>
    struct MemberImpl final : Impl {
        MemberImpl(T* target, M method) : m_target(target), m_method(method) {}
        void Invoke(const Args&... args) const override { std::invoke(m_method, m_target, args...); }
        bool SameAs(const Impl& other) const override {
            auto* o = dynamic_cast<const MemberImpl*>(&other);
            return o && o->m_target == m_target && o->m_method == m_method;
        }
        T* m_target;
        M m_method;
    };
    template <class P>
    struct FunctionImpl final : Impl {
        explicit FunctionImpl(P function) : m_function(function) {}
        void Invoke(const Args&... args) const override { m_function(args...); }
        bool SameAs(const Impl& other) const override {
            auto* o = dynamic_cast<const FunctionImpl*>(&other);
            return o && o->m_function == m_function;
        }
        P m_function;
    };
    template <class F>
    struct ClosureImpl final : Impl {
        template <class G>
        explicit ClosureImpl(G&& function) : m_function(std::forward<G>(function)) {}
        void Invoke(const Args&... args) const override { m_function(args...); }
        bool SameAs(const Impl&) const override { return false; }
        mutable F m_function;
    };

    // Copies share one callable, which is what keeps a closure listener equal to its copies.
    std::shared_ptr<const Impl> m_impl;
};

template <class... Args>
class SceneEvent {
public:
    using Action = SceneAction<Args...>;

    // Placed listeners belong to the scene data: code that builds the scene adds them, and no run-time
    // removal touches them.
    void AddPlacedListener(Action action) {
        if (action) m_placed.push_back(std::move(action));
    }
    int placedListenerCount() const { return static_cast<int>(m_placed.size()); }

    // Run-time listeners; an empty listener is not added. Adding the same listener twice calls it twice.
    void AddListener(Action action) {
        if (action) m_runtime.push_back(std::move(action));
    }
    // Removes every run-time listener equal to `action`.
    void RemoveListener(const Action& action) {
        std::erase_if(m_runtime, [&](const Action& a) { return a == action; });
    }
    void RemoveAllListeners() { m_runtime.clear(); }
    int listenerCount() const { return static_cast<int>(m_runtime.size()); }

    // The listeners are taken as they are when the call begins: one that adds or removes listeners changes
    // the next call, not this one. A listener that fails stops the call and the failure goes on to the
    // caller. Listeners whose target object was destroyed are dropped.
    void Invoke(const Args&... args) {
        std::erase_if(m_placed, [](const Action& a) { return a.isTargetDestroyed(); });
        std::erase_if(m_runtime, [](const Action& a) { return a.isTargetDestroyed(); });
        std::vector<Action> calls;
        calls.reserve(m_placed.size() + m_runtime.size());
        calls.insert(calls.end(), m_placed.begin(), m_placed.end());
        calls.insert(calls.end(), m_runtime.begin(), m_runtime.end());
        for (const Action& call : calls) call(args...);
    }

private:
    std::vector<Action> m_placed;
    std::vector<Action> m_runtime;
};

}  // namespace engine

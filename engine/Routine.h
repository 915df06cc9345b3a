#pragma once
// A resumable routine written as a C++20 coroutine. `co_yield` marks a pause point and says what to wait
// for; the scheduler honours it, and code may also step a routine by hand with MoveNext/Current.
//
// `co_await child` runs another routine in place: the child's steps are the awaiting routine's steps (its
// yields are the chain's yields, honoured the same way), and the awaiting routine goes on in the same step
// once the child ends. An error in the child comes out of the `co_await`. A routine that keeps itself to a
// guard (`co_await KeepWhile(guard)`) is ended where it stands, with everything it awaits and its locals,
// at the first resumption where the guard fails; the routine that awaited it then goes on.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "engine/RoutineGuard.h"

namespace engine {

class Routine;

// Waits a routine can yield (besides nullptr for "the next frame").
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrame {};
// Goes on in the same frame once the step that runs it has returned: at once when the scheduler runs it
// from the frame loop (or from a start outside any step), and otherwise right after the outermost step
// running now. A routine started inside another's step that goes on by starting the next one so never
// nests more than a step deep.
struct WaitForUnwind {};

// Anything asynchronous a routine can wait for: the routine goes on once it is done.
class IAsyncWait {
public:
    virtual ~IAsyncWait() = default;
    virtual bool isDone() const = 0;
};

using YieldValue = std::variant<std::monostate, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame,
                                WaitForUnwind, std::shared_ptr<Routine>, std::shared_ptr<IAsyncWait>>;

// Keeps the awaiting routine to `guard`: it ends at once when the guard fails now, and otherwise at the
// first resumption where it fails.
// (A constructor, not an aggregate: the compiler mishandles aggregates built inside a co_await.)
struct KeepWhile {
    explicit KeepWhile(RoutineGuard kept) : guard(std::move(kept)) {}
    RoutineGuard guard;
};

// Ends the awaiting routine here when a guard of its chain fails now (after plain calls that may have
// ended what it keeps to).
struct CheckGuard {};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // At a routine's end the routine awaiting it goes on in the same step.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        YieldValue current;  // what the chain yielded last (read on its outermost routine)
        std::exception_ptr error;
        promise_type* parent = nullptr;  // the routine awaiting this one
        promise_type* root = this;       // the outermost routine of the chain
        promise_type* leaf = this;       // on the outermost routine: where the next step resumes
        RoutineGuard guard;
        bool guarded = false;
        bool lost = false;  // ended by a failed guard where it stood

        // Frames come from per-size free lists (the main loop is single-threaded).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) {
            root->current = std::monostate{};
            return {};
        }
        std::suspend_always yield_value(WaitForSeconds w) {
            root->current = w;
            return {};
        }
        std::suspend_always yield_value(WaitForSecondsRealtime w) {
            root->current = w;
            return {};
        }
        std::suspend_always yield_value(WaitForEndOfFrame w) {
            root->current = w;
            return {};
        }
        std::suspend_always yield_value(WaitForUnwind w) {
            root->current = w;
            return {};
        }
        // The scheduler runs a yielded routine to its end before this one goes on; stepped by hand it is
        // only handed out by Current.
        std::suspend_always yield_value(Routine&& nested) {
            root->current = std::make_shared<Routine>(std::move(nested));
            return {};
        }
        std::suspend_always yield_value(std::shared_ptr<IAsyncWait> wait) {
            root->current = std::move(wait);
            return {};
        }

        // Takes the guard at once; the awaiter carries on without a pause while every guard of the chain
        // holds, and otherwise ends this routine.
        struct GuardAwaiter {
            promise_type* promise;
            bool await_ready() noexcept;
            std::coroutine_handle<> await_suspend(Handle self) noexcept;
            void await_resume() noexcept {}
        };
        GuardAwaiter await_transform(CheckGuard) noexcept { return {this}; }
        GuardAwaiter await_transform(KeepWhile&& keep) noexcept {
            guard = std::move(keep.guard);
            guarded = true;
            return {this};
        }
        template <class Awaitable>
        Awaitable&& await_transform(Awaitable&& awaitable) noexcept {
            return static_cast<Awaitable&&>(awaitable);
        }
    };

    // `co_await routine`: see above. An empty or ended routine goes on at once.
    struct Awaiter {
        Routine& child;
        bool await_ready() noexcept { return child.done(); }
        std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
        void await_resume();
    };
    Awaiter operator co_await() & noexcept { return {*this}; }
    Awaiter operator co_await() && noexcept { return {*this}; }

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Runs to the next pause point; true while the routine has more to do. An error raised inside the
    // routine ends it and leaves this call. A routine that has ended keeps answering false; one ended by
    // its guard has let go of its locals.
    bool MoveNext();
    // What the last step yielded.
    const YieldValue& Current() const;
    // Routines cannot be reset: always fails with std::logic_error.
    [[noreturn]] void Reset();

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    int id() const { return m_id; }
    std::string ToString() const;

private:
    explicit Routine(Handle handle);
    // Lets go of the frame (and so of its locals and of what it awaits).
    void Release();

    Handle m_handle;
    int m_id = 0;
};

}  // namespace engine

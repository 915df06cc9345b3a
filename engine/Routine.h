#pragma once
// A resumable routine written as a C++20 coroutine. `co_yield` marks a pause point and says what to wait
// for; the scheduler honours it, and code may also step a routine by hand with MoveNext/Current.
#include <coroutine>
#include <exception>
#include <memory>
#include <string>
#include <variant>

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

// Anything asynchronous a routine can wait for: the routine goes on once it is done.
class IAsyncWait {
public:
    virtual ~IAsyncWait() = default;
    virtual bool isDone() const = 0;
};

using YieldValue = std::variant<std::monostate, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame,
                                std::shared_ptr<Routine>, std::shared_ptr<IAsyncWait>>;

class Routine {
public:
    struct promise_type {
        YieldValue current;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) {
            current = std::monostate{};
            return {};
        }
        std::suspend_always yield_value(WaitForSeconds w) {
            current = w;
            return {};
        }
        std::suspend_always yield_value(WaitForSecondsRealtime w) {
            current = w;
            return {};
        }
        std::suspend_always yield_value(WaitForEndOfFrame w) {
            current = w;
            return {};
        }
        std::suspend_always yield_value(Routine&& nested) {
            current = std::make_shared<Routine>(std::move(nested));
            return {};
        }
        std::suspend_always yield_value(std::shared_ptr<IAsyncWait> wait) {
            current = std::move(wait);
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Runs to the next pause point; true while the routine has more to do. An error raised inside the
    // routine ends it and leaves this call. A routine that has ended keeps answering false.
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
    explicit Routine(std::coroutine_handle<promise_type> handle);
    std::coroutine_handle<promise_type> m_handle;
    int m_id = 0;
};

}  // namespace engine

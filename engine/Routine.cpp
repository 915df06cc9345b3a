#include "engine/Routine.h"

#include <new>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GOSTOP_ROUTINE_FRAME_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define GOSTOP_ROUTINE_FRAME_POOL 0
#endif
#endif
#ifndef GOSTOP_ROUTINE_FRAME_POOL
#define GOSTOP_ROUTINE_FRAME_POOL 1
#endif

namespace engine {

namespace {
int s_nextRoutineId = 1;
const YieldValue kNothing{};

using Promise = Routine::promise_type;

// The outermost routine from `frame` up whose guard fails, or null.
Promise* LostFrom(Promise* frame) {
    Promise* lost = nullptr;
    for (; frame; frame = frame->parent)
        if (frame->guarded && !frame->guard.Holds()) lost = frame;
    return lost;
}

// Ends `lost` where it stands: its awaiting routine goes on (and lets go of it), or, for the outermost
// one, control goes back to whoever stepped the chain.
std::coroutine_handle<> EndLost(Promise& lost) {
    lost.lost = true;
    if (!lost.parent) return std::noop_coroutine();
    lost.root->leaf = lost.parent;
    return Routine::Handle::from_promise(*lost.parent);
}

#if GOSTOP_ROUTINE_FRAME_POOL
// Frames up to 4 KiB in 64-byte classes, kept for the next routine of the same class. The lists are never
// torn down, so frames let go at exit still find them; sanitizer builds use the heap directly so that
// they see every frame's life.
constexpr std::size_t GRAIN = 64;
constexpr std::size_t CLASSES = 64;
struct FreeFrame {
    FreeFrame* next;
};
struct FramePool {
    FreeFrame* free[CLASSES];
};
thread_local FramePool t_frames;
#endif
}  // namespace

void* Promise::operator new(std::size_t size) {
#if GOSTOP_ROUTINE_FRAME_POOL
    const std::size_t sizeClass = (size - 1) / GRAIN;
    if (sizeClass < CLASSES) {
        if (FreeFrame* frame = t_frames.free[sizeClass]) {
            t_frames.free[sizeClass] = frame->next;
            return frame;
        }
        return ::operator new((sizeClass + 1) * GRAIN);
    }
#endif
    return ::operator new(size);
}

void Promise::operator delete(void* frame, std::size_t size) noexcept {
#if GOSTOP_ROUTINE_FRAME_POOL
    const std::size_t sizeClass = (size - 1) / GRAIN;
    if (sizeClass < CLASSES) {
        auto* freed = static_cast<FreeFrame*>(frame);
        freed->next = t_frames.free[sizeClass];
        t_frames.free[sizeClass] = freed;
        return;
    }
#else
    (void)size;
#endif
    ::operator delete(frame);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    Promise& child = finished.promise();
    Promise* parent = child.parent;
    if (!parent) return std::noop_coroutine();
    // The awaiting routine resumes here: its chain's guards first (an error goes on to it regardless).
    if (!child.error)
        if (Promise* lost = LostFrom(parent)) return EndLost(*lost);
    child.root->leaf = parent;
    return Handle::from_promise(*parent);
}

bool Promise::GuardAwaiter::await_ready() noexcept {
    return !LostFrom(promise);
}

std::coroutine_handle<> Promise::GuardAwaiter::await_suspend(Handle self) noexcept {
    if (Promise* lost = LostFrom(&self.promise())) return EndLost(*lost);
    return self;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle awaiting) noexcept {
    Promise& parent = awaiting.promise();
    Promise& root = *parent.root;
    Promise& start = child.m_handle.promise();
    // A child stepped by hand before goes on where it stood, now as part of this chain.
    Promise* leaf = start.leaf;
    for (Promise* frame = leaf; frame; frame = frame->parent) frame->root = &root;
    start.parent = &parent;
    root.leaf = leaf;
    return Handle::from_promise(*leaf);
}

void Routine::Awaiter::await_resume() {
    if (!child.m_handle) return;
    Promise& finished = child.m_handle.promise();
    if (finished.lost) {
        child.Release();
        return;
    }
    if (std::exception_ptr error = finished.error) {
        finished.error = nullptr;
        std::rethrow_exception(error);
    }
}

Routine::Routine(Handle handle) : m_handle(handle), m_id(s_nextRoutineId++) {}

Routine::Routine(Routine&& other) noexcept : m_handle(other.m_handle), m_id(other.m_id) {
    other.m_handle = nullptr;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = other.m_handle;
        m_id = other.m_id;
        other.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

void Routine::Release() {
    Handle handle = m_handle;
    m_handle = nullptr;
    if (handle) handle.destroy();
}

bool Routine::MoveNext() {
    if (done()) return false;
    Promise& root = m_handle.promise();
    Promise* next = root.leaf;
    if (Promise* lost = LostFrom(next)) {
        if (!lost->parent) {
            Release();
            return false;
        }
        lost->lost = true;
        next = lost->parent;
        root.leaf = next;
    }
    Handle::from_promise(*next).resume();
    if (root.lost) {
        Release();
        return false;
    }
    if (std::exception_ptr error = root.error) {
        root.error = nullptr;
        std::rethrow_exception(error);
    }
    return !m_handle.done();
}

const YieldValue& Routine::Current() const {
    return m_handle ? m_handle.promise().current : kNothing;
}

void Routine::Reset() {
    throw std::logic_error("Routine.Reset is not supported");
}

std::string Routine::ToString() const {
    return "Routine#" + std::to_string(m_id);
}

}  // namespace engine

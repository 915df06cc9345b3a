#include "engine/Routine.h"

#include <stdexcept>

namespace engine {

namespace {
int s_nextRoutineId = 1;
const YieldValue kNothing{};
}  // namespace

Routine::Routine(std::coroutine_handle<promise_type> handle) : m_handle(handle), m_id(s_nextRoutineId++) {}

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

bool Routine::MoveNext() {
    if (done()) return false;
    m_handle.resume();
    if (auto error = m_handle.promise().error) {
        m_handle.promise().error = nullptr;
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

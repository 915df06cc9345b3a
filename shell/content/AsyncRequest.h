#pragma once
// The base of every asynchronous request of the content pipeline: polled through isDone, error and
// progress, or yielded by a routine (as a shared pointer), which goes on once the request is done.
#include <string>

#include "engine/Routine.h"

namespace Zendra {

class AsyncRequest : public engine::IAsyncWait {
public:
    AsyncRequest() = default;
    ~AsyncRequest() override = default;

    // The failure text; empty once the request finished without failure.
    const std::string& error() const { return m_error; }
    void setError(std::string error) { m_error = std::move(error); }

    bool isDone() const override { return m_isDone; }

    virtual float progress() const { return m_progress; }
    virtual void setProgress(float value) { m_progress = value; }

    // The enumerator protocol: keep waiting while not done; nothing is current; a reset does nothing.
    virtual bool MoveNext() { return !m_isDone; }
    virtual std::nullptr_t Current() const { return nullptr; }
    virtual void Reset() {}

protected:
    std::string m_error;
    bool m_isDone = false;

private:
    float m_progress = 0.0f;
};

}  // namespace Zendra

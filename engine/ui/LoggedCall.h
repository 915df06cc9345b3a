#pragma once
// Runs a listener's call so that its failure stops at the widget: the failure is logged with what was
// being done, and the caller learns only that it failed.
#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {

// False when `call` threw; the log line reads "<what> failed: <reason>".
template <class F>
bool LoggedCall(const std::string& what, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Exception, what + " failed: " + e.what());
    } catch (...) {
        Log::Write(LogLevel::Exception, what + " failed");
    }
    return false;
}

}  // namespace engine

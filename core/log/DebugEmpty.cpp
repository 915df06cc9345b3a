#include "core/log/DebugEmpty.h"

namespace Zendra {

void DebugEmpty::LogException(const std::exception& exception) {
    if (engine::Log::Wants(engine::LogLevel::Exception))
        Write(engine::LogLevel::Exception, ExceptionText(exception));
}

std::string DebugEmpty::ExceptionText(const std::exception& exception) {
    return engine::TypeName(typeid(exception)) + ": " + exception.what();
}

void DebugEmpty::Write(engine::LogLevel level, const std::string& text) {
    engine::Log::Write(level, text);
}

void DebugEmpty::WriteFormat(engine::LogLevel level, std::string_view format,
                             const std::vector<engine::FormatArg>& args) {
    // The facade never fails: a format that does not fit its arguments drops the line.
    std::string text;
    try {
        text = engine::Format(format, args);
    } catch (...) {
        return;
    }
    engine::Log::Write(level, text);
}

}  // namespace Zendra

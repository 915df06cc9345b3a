#pragma once
// The one logging facade of the framework: every log line goes through these class-level members,
// reached as `Debug`. Silent by design; only when the engine's log channel has a sink that takes the
// line's level (the program's output, tests) is a line formatted and handed to it with its level.
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/text/Format.h"

namespace Zendra {

class DebugEmpty {
public:
    template <class M>
    static void Log(const M& message) {
        if (engine::Log::Wants(engine::LogLevel::Info)) Write(engine::LogLevel::Info, MessageText(message));
    }
    template <class M>
    static void Log(const M& message, const engine::Object* context) {
        Log(message);
    }

    template <class... A>
    static void LogFormat(std::string_view format, const A&... args) {
        if (engine::Log::Wants(engine::LogLevel::Info))
            WriteFormat(engine::LogLevel::Info, format, {ToArg(args)...});
    }
    template <class... A>
    static void LogFormat(const engine::Object* context, std::string_view format, const A&... args) {
        LogFormat(format, args...);
    }

    template <class M>
    static void LogWarning(const M& message) {
        if (engine::Log::Wants(engine::LogLevel::Warning))
            Write(engine::LogLevel::Warning, MessageText(message));
    }
    template <class M>
    static void LogWarning(const M& message, const engine::Object* context) {
        LogWarning(message);
    }

    template <class... A>
    static void LogWarningFormat(std::string_view format, const A&... args) {
        if (engine::Log::Wants(engine::LogLevel::Warning))
            WriteFormat(engine::LogLevel::Warning, format, {ToArg(args)...});
    }
    template <class... A>
    static void LogWarningFormat(const engine::Object* context, std::string_view format, const A&... args) {
        LogWarningFormat(format, args...);
    }

    template <class M>
    static void LogError(const M& message) {
        if (engine::Log::Wants(engine::LogLevel::Error)) Write(engine::LogLevel::Error, MessageText(message));
    }
    template <class M>
    static void LogError(const M& message, const engine::Object* context) {
        LogError(message);
    }

    template <class... A>
    static void LogErrorFormat(std::string_view format, const A&... args) {
        if (engine::Log::Wants(engine::LogLevel::Error))
            WriteFormat(engine::LogLevel::Error, format, {ToArg(args)...});
    }
    template <class... A>
    static void LogErrorFormat(const engine::Object* context, std::string_view format, const A&... args) {
        LogErrorFormat(format, args...);
    }

    static void LogException(const std::exception& exception);
    static void LogException(const std::exception& exception, const engine::Object* context) {
        LogException(exception);
    }

    static void Assert(bool condition) {
        if (!condition && engine::Log::Wants(engine::LogLevel::Error))
            Write(engine::LogLevel::Error, "Assertion failed");
    }
    template <class M>
    static void Assert(bool condition, const M& message) {
        if (!condition && engine::Log::Wants(engine::LogLevel::Error))
            Write(engine::LogLevel::Error, MessageText(message));
    }
    template <class A0, class... A>
    static void Assert(bool condition, std::string_view format, const A0& arg0, const A&... args) {
        if (!condition && engine::Log::Wants(engine::LogLevel::Error))
            WriteFormat(engine::LogLevel::Error, format, {ToArg(arg0), ToArg(args)...});
    }

    static void Break() {}
    static void DebugBreak() {}
    static void ClearDeveloperConsole() {}

    // Lines and rays are drawn only in an editor's scene view, which this system does not have.
    // `V` is the engine's 3-vector, `C` its colour.
    template <class V>
    static void DrawLine(const V& start, const V& end) {}
    template <class V, class C>
    static void DrawLine(const V& start, const V& end, const C& color, float duration = 0.0f,
                         bool depthTest = true) {}
    template <class V>
    static void DrawRay(const V& start, const V& dir) {}
    template <class V, class C>
    static void DrawRay(const V& start, const V& dir, const C& color, float duration = 0.0f,
                        bool depthTest = true) {}

    static bool isDebugBuild() { return false; }
    static bool developerConsoleVisible() { return false; }
    static void setDeveloperConsoleVisible(bool visible) {}

    // The text form of any message value: texts as they are, numbers and truth values in the
    // platform's default format, objects by their ToString(), an absent object as "Null".
    template <class M>
    static std::string MessageText(const M& message) {
        using V = std::remove_cvref_t<M>;
        if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            if constexpr (std::is_pointer_v<V>)
                if (message == nullptr) return "Null";
            return std::string(std::string_view(message));
        } else if constexpr (std::is_null_pointer_v<V>) {
            return "Null";
        } else if constexpr (std::is_pointer_v<V>) {
            if (message == nullptr) return "Null";
            return MessageText(*message);
        } else if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>) {
            return engine::FormatArg(message).ToString();
        } else if constexpr (requires {
                                 { message.ToString() } -> std::convertible_to<std::string>;
                             }) {
            return message.ToString();
        } else if constexpr (std::is_base_of_v<std::exception, V>) {
            return ExceptionText(message);
        } else {
            return engine::TypeName(typeid(V));
        }
    }

    // "TypeName: what()" of an exception, the text an error line carries.
    static std::string ExceptionText(const std::exception& exception);

private:
    template <class A>
    static engine::FormatArg ToArg(const A& arg) {
        using V = std::remove_cvref_t<A>;
        // Numbers stay numbers so that format parts such as {0:n0} apply; everything else is its text.
        if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_null_pointer_v<V>)
            return engine::FormatArg(arg);
        else
            return engine::FormatArg(MessageText(arg));
    }

    static void Write(engine::LogLevel level, const std::string& text);
    static void WriteFormat(engine::LogLevel level, std::string_view format,
                            const std::vector<engine::FormatArg>& args);
};

// The name the code calls the facade by.
class Debug : public DebugEmpty {};

}  // namespace Zendra

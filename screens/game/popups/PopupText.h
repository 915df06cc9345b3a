#pragma once
// A popup's text filled from its format ("{0}", "{1}"); a format that does not fit shows as written.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/text/Format.h"

namespace Moonfield {

inline std::string Fill(const std::string& format, std::initializer_list<engine::FormatArg> args) {
    try {
        return engine::Format(format, std::vector<engine::FormatArg>(args));
    } catch (const engine::FormatError&) {
        return format;
    }
}

}  // namespace Moonfield

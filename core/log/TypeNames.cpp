/*
 * Turns a "::"-separated type name into a dotted one, stepping over both colons of each pair and
 * copying a lone colon unchanged.
 */
#include "core/log/TypeNames.h"

namespace Zendra {

std::string FullTypeName(const std::type_info& type) {
    std::string name = engine::TypeName(type);
    std::string result;
    result.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            result += '.';
            ++i;
        } else {
            result += name[i];
        }
    }
    return result;
}

}  // namespace Zendra

#pragma once
// The full name of a type as the framework writes it in entity names and log lines: namespace and class
// joined by a dot ("Zendra.NetworkStatus").
#include <string>

#include "engine/Object.h"

namespace Zendra {

std::string FullTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}

}  // namespace Zendra

#pragma once
// The pool name of the actor-controller template (a build setting).
#include <string>

namespace Zendra {

const std::string& ActorTemplatePath();

}  // namespace Zendra

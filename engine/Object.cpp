#include "engine/Object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

namespace engine {

namespace {
std::atomic<int> s_nextInstanceId{1};
}

Object::Object() : m_instanceId(s_nextInstanceId++), m_life(std::make_shared<ObjectLife>()) {
    m_life->object = this;
}

Object::~Object() {
    m_life->object = nullptr;
}

void Object::RenewLife() {
    m_life->object = nullptr;
    m_life = std::make_shared<ObjectLife>();
    m_life->object = this;
}

std::string Object::ToString() const {
    return name() + " (" + TypeName(typeid(*this)) + ")";
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return text;
}

}  // namespace engine

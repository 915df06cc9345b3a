#include "shell/content/EntityInstantiater.h"

#include "engine/Engine.h"

namespace Zendra {

void EntityInstantiater::Awake() {
    Instantiate(m_objAwakes);
}

void EntityInstantiater::Start() {
    Instantiate(m_objStarts);
}

void EntityInstantiater::Instantiate(const std::vector<std::string>& templates) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    // A copy, so a template that changes this component's lists does not disturb the loop.
    const std::vector<std::string> names = templates;
    for (const std::string& name : names)
        if (!name.empty()) engine->Instantiate(name, entity());
}

}  // namespace Zendra

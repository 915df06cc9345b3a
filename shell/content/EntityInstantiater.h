#pragma once
// Creates scene-chosen templates as children of its own entity: one list when it wakes, the other when it
// starts. Empty names are skipped, as are names of templates that are not registered (logged).
#include <string>
#include <utility>
#include <vector>

#include "core/behaviours/CachedBehaviour.h"

namespace Zendra {

class EntityInstantiater : public CachedBehaviour {
public:
    // Scene data: template names, created in order.
    void setAwakeTemplates(std::vector<std::string> objAwakes) { m_objAwakes = std::move(objAwakes); }
    void setStartTemplates(std::vector<std::string> objStarts) { m_objStarts = std::move(objStarts); }

protected:
    void Awake() override;
    void Start() override;

private:
    void Instantiate(const std::vector<std::string>& templates);

    std::vector<std::string> m_objAwakes;
    std::vector<std::string> m_objStarts;
};

}  // namespace Zendra

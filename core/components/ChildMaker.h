#pragma once
// Makes children under its entity from a template and clears them again: the rows of a list.
// Templates are the engine's named entity builders.
#include <string>
#include <utility>

#include "core/behaviours/CachedBehaviour.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"

namespace Zendra {

class ChildMaker : public CachedBehaviour {
public:
    // The template of one child.
    std::string m_templateChild;

    int childCount() { return transform()->childCount(); }

    // Adds a maker of `argTemplate` to `argObject`; none when either is none.
    static ChildMaker* CreateChildMaker(engine::Entity* argObject, const std::string& argTemplate) {
        if (!argObject || argTemplate.empty()) return nullptr;
        auto* maker = argObject->AddComponent<ChildMaker>();
        maker->m_templateChild = argTemplate;
        return maker;
    }

    // A new child from `m_templateChild` (or `argTemplate`) with its own local placement; its T, none when
    // the copy failed or has no T.
    template <class T>
    T* CreateChild() {
        return CreateChild<T>(m_templateChild);
    }
    template <class T>
    T* CreateChild(const std::string& argTemplate) {
        engine::Entity* child = MakeChild(argTemplate);
        return child ? child->GetComponent<T>() : nullptr;
    }

    // The T of the child at `index`; none outside 0..childCount-1.
    template <class T>
    T* GetChild(int index) {
        if (index < 0 || index >= childCount()) return nullptr;
        return transform()->GetChild(index)->entity()->GetComponent<T>();
    }

    // Detaches every child (keeping its world position) and destroys it, last first: the child count is
    // 0 at once.
    void ClearChildren();

    void BackupPosition() { m_posBackup = transform()->localPosition(); }
    void RestorePosition() { transform()->setLocalPosition(m_posBackup); }

private:
    engine::Entity* MakeChild(const std::string& templateName);

    engine::Vector3 m_posBackup = engine::Vector3::zero();
};

}  // namespace Zendra

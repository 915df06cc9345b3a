#include "core/components/ChildMaker.h"

namespace Zendra {

engine::Entity* ChildMaker::MakeChild(const std::string& templateName) {
    engine::Engine* engine = engine::Engine::Current();
    if (templateName.empty() || !engine) return nullptr;
    engine::Entity* child = engine->Instantiate(templateName, entity());
    // A builder that made its tree elsewhere still gives a child of this maker, with the same local values.
    if (child && child->transform()->parent() != transform()) child->transform()->SetParent(transform(), false);
    return child;
}

void ChildMaker::ClearChildren() {
    engine::Engine* engine = engine::Engine::Current();
    engine::Transform* own = transform();
    for (int i = own->childCount() - 1; i >= 0; --i) {
        engine::Transform* child = own->GetChild(i);
        child->SetParent(nullptr, true);
        if (engine) engine->Destroy(child->entity());
    }
}

}  // namespace Zendra

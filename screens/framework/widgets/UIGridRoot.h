#pragma once
// A grid of items made from a template: the template is the root's first child (kept inactive), item i is
// the root's child i + 1. Items are built from the template's named builder (the engine's templates), put
// under the root and shown; the root's grid layout places them and a scroll view may show them.
//
// A screen sets the template entity or only the builder's name (the template is then built under the
// root, inactive, when the grid initialises), the root (the template's parent when not set), and
// optionally the scroll view; rect transform and grid layout are taken from the root.
#include <string>

#include "engine/Component.h"
#include "engine/Entity.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollRect.h"

namespace Zendra {

class UIGridRoot : public engine::Component {
public:
    // A component type an item is asked for by: its name for log lines and whether an entity (with
    // `includeChildren`, or one of its children) has such a component.
    struct ItemType {
        std::string name;
        bool (*has)(const engine::Entity& entity, bool includeChildren) = nullptr;

        template <class T>
        static ItemType Of() {
            return {engine::TypeName<T>(), [](const engine::Entity& entity, bool includeChildren) {
                        return includeChildren ? entity.GetComponentInChildren<T>(true) != nullptr
                                               : entity.GetComponent<T>() != nullptr;
                    }};
        }
    };

    engine::Transform* transformRoot() const { return m_transGridRoot.get(); }
    engine::RectTransform* rectTransformRoot() const { return m_rectTransGridRoot.get(); }
    engine::GridLayout* gridLayout() const { return m_gridLayout.get(); }
    // The items under the root, the template not counted; 0 without a root.
    int itemCount() const;

    // Takes what is missing: the root from the template, the template from its builder, the rect
    // transform and grid layout from the root. Also done when the grid wakes.
    void InitGrid();
    // A new item from the first grid on this object whose template has a `type` component (on the template,
    // or with `bIncludeAllChildren` also on a child; any grid for no type); none when no grid fits or it
    // cannot build.
    engine::Entity* CreateItem(const ItemType* type, bool bIncludeAllChildren);
    // The same, giving the new item's T; an item without one is destroyed and none is given.
    template <class T>
    T* CreateItem(bool bIncludeAllChildren) {
        const ItemType type = ItemType::Of<T>();
        engine::Entity* item = CreateItem(&type, bIncludeAllChildren);
        if (!item) return nullptr;
        T* found = bIncludeAllChildren ? item->GetComponentInChildren<T>(true) : item->GetComponent<T>();
        if (!found) Discard(item);
        return found;
    }
    // The T of item `iIndex`; none without root, outside the items, or without a T.
    template <class T>
    T* GetItem(int iIndex) const {
        engine::Entity* item = ItemAt(iIndex);
        return item ? item->GetComponent<T>() : nullptr;
    }
    // Detaches and destroys item `iIndex`; nothing outside the items.
    void DeleteItem(int iIndex);
    // Detaches and destroys every item (the template stays), then resets the scroll view.
    void ClearItems();
    // Both scrolling axes of the scroll view back to their normalised position 0.
    void ResetScrollPosition();

    engine::Ref<engine::ScrollRect> m_scrollRect;
    engine::Ref<engine::Entity> m_objGridItem;
    // The engine template the items (and a missing template entity) are built from.
    std::string m_szGridItemTemplate;
    engine::Ref<engine::Transform> m_transGridRoot;
    engine::Ref<engine::RectTransform> m_rectTransGridRoot;
    engine::Ref<engine::GridLayout> m_gridLayout;

protected:
    void Awake() override { InitGrid(); }

private:
    engine::Entity* ItemAt(int iIndex) const;
    engine::Entity* Build();
    static void Discard(engine::Entity* item);
};

}  // namespace Zendra

/*
 * Builds, finds and removes grid items as children of one root, with the template held at child 0.
 * InitGrid settles root and template first; the index arithmetic in itemCount and ItemAt relies on
 * that order. CreateItem and InitGrid both build through Build, and removals go through Discard,
 * which detaches the item at once so that counts and indices are already up to date.
 */
#include "screens/framework/widgets/UIGridRoot.h"

#include "core/log/DebugEmpty.h"
#include "engine/Engine.h"

namespace Zendra {

int UIGridRoot::itemCount() const {
    const engine::Transform* root = m_transGridRoot.get();
    return root && root->childCount() > 1 ? root->childCount() - 1 : 0;
}

void UIGridRoot::InitGrid() {
    // The root comes first: building a missing template below needs a parent to put it under.
    if (!m_transGridRoot && m_objGridItem) m_transGridRoot = m_objGridItem->transform()->parent();
    engine::Transform* root = m_transGridRoot.get();
    if (!root) return;
    if (!m_objGridItem && !m_szGridItemTemplate.empty()) {
        if (engine::Entity* made = Build()) {
            // Items are counted from child 1, so the template must stand before any children the
            // root already has.
            made->transform()->SetAsFirstSibling();
            m_objGridItem = made;
        }
    }
    // The template only lends its shape: it never shows as an item.
    if (engine::Entity* item = m_objGridItem.get()) item->SetActive(false);
    if (!m_rectTransGridRoot) m_rectTransGridRoot = dynamic_cast<engine::RectTransform*>(root);
    if (!m_gridLayout) m_gridLayout = root->entity()->GetComponent<engine::GridLayout>();
}

engine::Entity* UIGridRoot::Build() {
    engine::Engine* running = engine::Engine::Current();
    engine::Transform* root = m_transGridRoot.get();
    if (!running || !root) return nullptr;
    engine::Entity* made = running->Instantiate(m_szGridItemTemplate, root->entity());
    if (!made) {
        Debug::LogErrorFormat("[UIGridRoot] CreateItem: the template '{0}' of {1} builds nothing.",
                              m_szGridItemTemplate, ToString());
        return nullptr;
    }
    if (made->transform()->parent() != root) made->transform()->SetParent(root, false);
    return made;
}

// Searches the grids on this object in order, so the item may be built by another grid than the
// one called.
engine::Entity* UIGridRoot::CreateItem(const ItemType* type, bool bIncludeAllChildren) {
    UIGridRoot* chosen = nullptr;
    for (UIGridRoot* grid : entity()->GetComponents<UIGridRoot>()) {
        const engine::Entity* itemTemplate = grid->m_objGridItem.get();
        if (!type || (itemTemplate && type->has(*itemTemplate, bIncludeAllChildren))) {
            chosen = grid;
            break;
        }
        // `type` is not null here: without a type the first grid has already been chosen.
        if (!bIncludeAllChildren)
            Debug::LogError("[UIGridRoot] CreateItem: " + type->name + " type not found.");
    }
    if (!chosen || !chosen->m_objGridItem) return nullptr;
    // A grid that has not woken yet may still lack its root, which Build needs.
    if (!chosen->m_transGridRoot) chosen->InitGrid();
    engine::Entity* item = chosen->Build();
    if (item) item->SetActive(true);
    return item;
}

engine::Entity* UIGridRoot::ItemAt(int iIndex) const {
    // The range check also covers a missing root, for which itemCount() is 0.
    if (iIndex < 0 || iIndex >= itemCount()) return nullptr;
    return m_transGridRoot->GetChild(iIndex + 1)->entity();
}

void UIGridRoot::Discard(engine::Entity* item) {
    // Detached at once, so the count is right before the destruction at the end of the frame.
    item->transform()->SetParent(nullptr, true);
    if (engine::Engine* running = engine::Engine::Current()) running->Destroy(item);
}

// Later items move down by one: after deleting item 1, the former item 2 is item 1.
void UIGridRoot::DeleteItem(int iIndex) {
    if (engine::Entity* item = ItemAt(iIndex)) Discard(item);
}

void UIGridRoot::ClearItems() {
    if (engine::Transform* root = m_transGridRoot.get()) {
        // Runs backwards because Discard shifts the children behind the removed one. With a
        // template and three items it visits 3, 2, 1, 0 and skips none.
        for (int i = root->childCount() - 1; i >= 0; --i) {
            engine::Entity* child = root->GetChild(i)->entity();
            // Compared by entity rather than by index, so the template survives wherever it
            // stands.
            if (child != m_objGridItem.get()) Discard(child);
        }
    }
    ResetScrollPosition();
}

void UIGridRoot::ResetScrollPosition() {
    engine::ScrollRect* scroll = m_scrollRect.get();
    if (!scroll) return;
    // An axis the scroll view does not scroll keeps its position.
    if (scroll->vertical()) scroll->setVerticalNormalizedPosition(0);
    if (scroll->horizontal()) scroll->setHorizontalNormalizedPosition(0);
}

}  // namespace Zendra

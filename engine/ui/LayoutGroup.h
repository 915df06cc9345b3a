#pragma once
// Lays the active children of a user-interface entity out in one row (horizontal) or one column
// (vertical), in sibling order, with padding around them and spacing between them.
//
// Along the row each child gets a slot: with control of child size, its minimum when room is short,
// up to its preferred size as room allows, and what room is left shared by flexible weight (force
// expand counts every child as flexible 1 at least). Without control, a child keeps its own size and
// its slot is that size (plus its share of the room left, with force expand). Across the row a
// controlled child takes the inner room between its minimum and its preferred size (all of it when
// flexible). The child alignment places the children (or each child in its slot) where room is left.
//
// Children placed by a group hang from its upper-left corner. A child with an ignoring layout element
// keeps its place. The layout is applied in every late update and at once by SetLayout, which also
// fits a content size fitter on the same entity first and lays out the groups of the children after.
//
//     auto* row = bar->AddComponent<HorizontalLayoutGroup>();
//     row->setSpacing(8);
//     row->setChildAlignment(TextAnchor::MiddleCenter);
#include "engine/Component.h"
#include "engine/ImmediateGui.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    explicit LayoutGroup(Axis axis) : m_axis(axis) {}
    Axis axis() const { return m_axis; }

    RectOffset padding() const { return m_padding; }
    void setPadding(const RectOffset& padding) { m_padding = padding; }
    float spacing() const { return m_spacing; }
    void setSpacing(float spacing) { m_spacing = spacing; }
    TextAnchor childAlignment() const { return m_childAlignment; }
    void setChildAlignment(TextAnchor alignment) { m_childAlignment = alignment; }
    // Whether the group sets its children's width (height); false leaves their own.
    bool childControlWidth() const { return m_controlWidth; }
    void setChildControlWidth(bool value) { m_controlWidth = value; }
    bool childControlHeight() const { return m_controlHeight; }
    void setChildControlHeight(bool value) { m_controlHeight = value; }
    // Whether every child counts as flexible on that axis.
    bool childForceExpandWidth() const { return m_expandWidth; }
    void setChildForceExpandWidth(bool value) { m_expandWidth = value; }
    bool childForceExpandHeight() const { return m_expandHeight; }
    void setChildForceExpandHeight(bool value) { m_expandHeight = value; }

    // What the group asks for on an axis (0 width, 1 height): its children's sizes, spacing and padding.
    LayoutSizes Measure(int axis) const;
    // Places the children now.
    void SetLayout();

protected:
    void LateUpdate() override { SetLayout(); }

private:
    struct Child {
        RectTransform* rect;
        LayoutSizes sizes[2];
    };
    std::vector<Child> Children() const;
    bool Controls(int axis) const { return axis == 0 ? m_controlWidth : m_controlHeight; }
    bool Expands(int axis) const { return axis == 0 ? m_expandWidth : m_expandHeight; }
    int MainAxis() const { return m_axis == Axis::Horizontal ? 0 : 1; }
    // 0 at the left (top), 0.5 in the middle, 1 at the right (bottom).
    float AlignmentFraction(int axis) const;

    Axis m_axis;
    RectOffset m_padding;
    float m_spacing = 0;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    bool m_controlWidth = false;
    bool m_controlHeight = false;
    bool m_expandWidth = false;
    bool m_expandHeight = false;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};

}  // namespace engine

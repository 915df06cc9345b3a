#pragma once
// Sets its own rectangle's width and height from what its content asks for (its layout group's or
// layout element's minimum or preferred size), so a list grows with its rows and a label box with its
// layout. It fits in every late update, and at once when its layout group lays out.
#include "engine/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return m_horizontal; }
    void setHorizontalFit(FitMode mode) { m_horizontal = mode; }
    FitMode verticalFit() const { return m_vertical; }
    void setVerticalFit(FitMode mode) { m_vertical = mode; }

    // Sets the size now, keeping the anchors and the pivot where they are.
    void Fit();

protected:
    void LateUpdate() override { Fit(); }

private:
    FitMode m_horizontal = FitMode::Unconstrained;
    FitMode m_vertical = FitMode::Unconstrained;
};

}  // namespace engine

#pragma once
// A graphic that draws nothing: an invisible area that still takes the pointer (a click catcher, a
// blocker, the hit area of a button without a picture).
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace Zendra {

class UIGraphic : public engine::Graphic {
public:
    UIGraphic() : Graphic(engine::Color::clear()) {}
};

}  // namespace Zendra

#pragma once
// A version label: once it starts, the text on its object shows the application's version in its format.
#include <string>

#include "engine/Component.h"

namespace Zendra {

class UITextVersion : public engine::Component {
public:
    std::string textFormat = "Version {0}";

protected:
    void Start() override;
};

}  // namespace Zendra

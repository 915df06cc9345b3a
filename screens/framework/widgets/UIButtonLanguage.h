#pragma once
// A language choice button: shows its language's name, is coloured and marked while its language is the
// current one, and makes it current when clicked.
#include "core/text/StringLocalizer.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Zendra {

class UIButtonLanguage : public engine::Component {
public:
    // Bound to the button's click in the scene.
    void OnClick();
    void OnLanguage(StringLocalizer::LANGUAGE language);

    StringLocalizer::LANGUAGE m_language = StringLocalizer::LANGUAGE::KOREAN;
    engine::Ref<engine::Label> m_txtLanguage;
    engine::Ref<engine::Image> m_imgBackground;
    engine::Color m_colSelected{0, 0, 1, 1};
    engine::Color m_colNormal{0.5f, 0.5f, 0.5f, 1};
    engine::Ref<engine::Entity> m_objSelected;

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Zendra

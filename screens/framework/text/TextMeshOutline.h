#pragma once
// An outline for a text: eight copies of it, one per neighbouring direction, drawn just behind it in the
// outline colour, whose alpha is the square of the text's. TextMeshEx::SetOutlineText changes a text and
// its outline together.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Label.h"

namespace Zendra {

class TextMeshOutline : public engine::Component {
public:
    struct Outline {
        engine::Vector3 m_offset;
        engine::Ref<engine::Transform> m_transform;
        engine::Ref<engine::Label> m_txtMesh;

        void Initialize(engine::Transform* transParent);
        void UpdatePosition(float fPixelSize);
        void UpdateText(const engine::Label* source, const engine::Color& outlineColor);
    };

    TextMeshOutline();
    void UpdateText();
    const std::array<Outline, 8>& outlines() const { return m_arrOutlines; }

    float pixelSize = 1;
    engine::Color outlineColor = engine::Color::black();

protected:
    void Awake() override;
    void Start() override;

private:
    void UpdateAlpha();

    std::array<Outline, 8> m_arrOutlines;
    engine::Ref<engine::Label> m_txtMesh;
    bool m_bStarted = false;
};

struct TextMeshEx {
    static void SetOutlineText(engine::Label* txtMesh, const std::string& newText);
};

}  // namespace Zendra

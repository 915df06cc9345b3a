/*
 * Start creates the eight copies as children of the text, places them and fills them from its
 * label. After that the copies change only through UpdateText, so code that alters the label
 * directly has to call it too. The label found in Awake is the source for both the copied settings
 * and the outline's alpha.
 */
#include "screens/framework/text/TextMeshOutline.h"

#include "engine/Entity.h"
#include "engine/RectTransform.h"

namespace Zendra {

// Unit directions, scaled by pixelSize when the copies are placed; the diagonal ones therefore lie
// farther out.
TextMeshOutline::TextMeshOutline() {
    const float offsets[8][2] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {1, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    for (int i = 0; i < 8; ++i) m_arrOutlines[i].m_offset = {offsets[i][0], offsets[i][1], 0};
}

void TextMeshOutline::Awake() {
    m_txtMesh = GetComponent<engine::Label>();
}

void TextMeshOutline::Start() {
    m_bStarted = true;
    UpdateAlpha();
    for (Outline& outline : m_arrOutlines) {
        outline.Initialize(transform());
        // Positions are set only here, so a later change of pixelSize does not move the copies.
        outline.UpdatePosition(pixelSize);
        outline.UpdateText(m_txtMesh.get(), outlineColor);
    }
}

void TextMeshOutline::UpdateText() {
    // Before Start there are no copies to fill. Nothing is lost, since Start reads the label as it
    // is by then.
    if (!m_bStarted) return;
    UpdateAlpha();
    for (Outline& outline : m_arrOutlines) outline.UpdateText(m_txtMesh.get(), outlineColor);
}

void TextMeshOutline::UpdateAlpha() {
    if (!m_txtMesh) return;
    const float a = m_txtMesh->color().a;
    // A text at alpha 0.5 gets an outline at 0.25, so the outline fades faster than the text. Any
    // alpha set on outlineColor is overwritten.
    outlineColor.a = a * a;
}

void TextMeshOutline::Outline::Initialize(engine::Transform* transParent) {
    engine::Entity* copy =
        engine::RectTransform::CreateEntity("outline", transParent ? transParent->entity() : nullptr);
    if (!copy) return;
    // Over the whole rectangle of the text, so only the offset tells them apart.
    auto* rect = static_cast<engine::RectTransform*>(copy->transform());
    // Anchors on opposite corners with a zero size delta make the copy follow the parent's size.
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    rect->setSizeDelta({0, 0});
    // Its origin on the text's, so a local position of zero lies exactly on the text.
    if (auto* parentRect = dynamic_cast<engine::RectTransform*>(transParent))
        rect->setPivot(parentRect->pivot());
    rect->setLocalScale(engine::Vector3::one());
    m_transform = rect;
    m_txtMesh = copy->AddComponent<engine::Label>();
    // Keeps the copies from catching pointer input over the text.
    if (m_txtMesh) m_txtMesh->setRaycastTarget(false);
}

void TextMeshOutline::Outline::UpdatePosition(float fPixelSize) {
    // 0.05 behind the text.
    if (m_transform) m_transform->setLocalPosition({m_offset.x * fPixelSize, m_offset.y * fPixelSize, 0.05f});
}

void TextMeshOutline::Outline::UpdateText(const engine::Label* source, const engine::Color& colour) {
    // The copy has no label when Initialize could not create its entity.
    if (!source || !m_txtMesh) return;
    // The colour is the outline's own; the settings below come from the source so that the glyphs
    // line up.
    m_txtMesh->setColor(colour);
    m_txtMesh->setText(source->text());
    m_txtMesh->setAlignment(source->alignment());
    m_txtMesh->setFont(source->font());
    m_txtMesh->setFontSize(source->fontSize());
    m_txtMesh->setSupportRichText(source->supportRichText());
    m_txtMesh->setWrap(source->wrap());
    m_txtMesh->setLineSpacing(source->lineSpacing());
}

void TextMeshEx::SetOutlineText(engine::Label* txtMesh, const std::string& newText) {
    if (!txtMesh) return;
    // The text goes first, because UpdateText copies it from the label.
    txtMesh->setText(newText);
    if (auto* outline = txtMesh->GetComponent<TextMeshOutline>())
        outline->UpdateText();
    else
        txtMesh->entity()->AddComponent<TextMeshOutline>();
}

}  // namespace Zendra

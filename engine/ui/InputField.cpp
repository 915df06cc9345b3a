/*
 * Keeps one line of UTF-8 text and edits it from typed text and keys. Changes to the text go
 * through Set, which mends, cuts, stores, shows and then notifies, in that order. Focus is shared
 * by all fields through one static reference, so activating a field first ends the edit of the one
 * that had it. Return, a disabled component and a change of focus all end the edit through
 * DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Entity.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte length of the first `characters` characters of well-formed UTF-8 text.
std::size_t PrefixBytes(const std::string& text, int characters) {
    // Each round takes one lead byte and the continuation bytes after it, so a cut never splits a
    // character: "é1" with a limit of 1 gives 2 bytes.
    std::size_t at = 0;
    for (int n = 0; at < text.size() && n < characters; ++n) {
        ++at;
        while (at < text.size() && IsContinuation(static_cast<unsigned char>(text[at]))) ++at;
    }
    return at;
}

}  // namespace

void InputField::setCharacterLimit(int limit) {
    m_characterLimit = limit < 0 ? 0 : limit;
    // Applies the new limit to the text already there; if that shortens it, listeners of
    // onValueChanged are told.
    Set(m_text, true);
}

void InputField::setTextComponent(Label* label) {
    m_label = label;
    Show();
}

void InputField::setPlaceholder(Entity* placeholder) {
    m_placeholder = placeholder;
    Show();
}

void InputField::Set(std::string text, bool notify) {
    // Mending comes before the cut because PrefixBytes counts characters correctly only in
    // well-formed text.
    if (!Utf8::IsValid(text)) {
        const std::vector<std::uint8_t> mended = Utf8::Encode(text);
        text.assign(mended.begin(), mended.end());
    }
    if (m_characterLimit > 0) text.resize(PrefixBytes(text, m_characterLimit));
    // Compared after mending and cutting, so typing into a full field raises no event, and a
    // listener that sets the same text again does not recurse.
    if (text == m_text) return;
    m_text = std::move(text);
    Show();
    if (notify) m_onValueChanged.Invoke(m_text);
}

void InputField::Show() {
    if (Label* label = m_label.get()) label->setText(m_text);
    if (Entity* placeholder = m_placeholder.get()) placeholder->SetActive(m_text.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable() || m_focused) return;
    // The other field's onEndEdit listeners run here, before this field counts as focused.
    if (InputField* other = focused()) other->DeactivateInputField();
    m_focused = true;
    s_focused = this;
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Focus is cleared before the listeners run, so a listener that deactivates this field again
    // returns at once and the event is not raised twice.
    m_focused = false;
    if (s_focused.get() == this) s_focused = nullptr;
    m_onEndEdit.Invoke(m_text);
}

void InputField::AppendText(const std::string& typed) {
    // Ill-formed input is dropped whole. The filter below can then go byte by byte, since the
    // bytes of a multi-byte character are all 0x80 or above and pass it.
    if (!m_focused || !Utf8::IsValid(typed)) return;
    std::string kept;
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) kept += c;
    if (!kept.empty()) setText(m_text + kept);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!m_focused) return;
    if (Input::GetKeyDown(KeyCode::Backspace) && !m_text.empty()) {
        // Steps back to the lead byte of the last character: in "aé" (3 bytes) cut goes from 2 to
        // 1, leaving "a".
        std::size_t cut = m_text.size() - 1;
        while (cut > 0 && IsContinuation(static_cast<unsigned char>(m_text[cut]))) --cut;
        setText(m_text.substr(0, cut));
    }
    // Handled after Backspace, so when both keys fall in one frame onEndEdit gets the shortened
    // text.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace engine

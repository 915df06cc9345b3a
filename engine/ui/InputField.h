#pragma once
// A one-line text entry of the user interface. A click focuses it; while focused, typed text is added (up
// to the character limit, counted in characters), Backspace removes the last character, and Return
// pressed this frame ends the edit, as does a press anywhere else. Ending the edit raises onEndEdit, in
// whose listeners Input::GetKeyDown(KeyCode::Return) tells a submit from leaving the field.
#include <string>

#include "engine/Object.h"
#include "engine/ui/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Label;

class InputField : public Selectable, public IPointerClickHandler {
public:
    const std::string& text() const { return m_text; }
    // Cut to the character limit, ill-formed UTF-8 mended to U+FFFD; a change raises onValueChanged.
    void setText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    // 0: no limit.
    int characterLimit() const { return m_characterLimit; }
    void setCharacterLimit(int limit);

    // The label that shows the text, and the entity shown while the text is empty (either may be null).
    void setTextComponent(Label* label);
    void setPlaceholder(Entity* placeholder);

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    // Ends the edit (raising onEndEdit) if focused.
    void DeactivateInputField();
    // The focused field of the running program, if any.
    static InputField* focused() { return s_focused.get(); }

    // Typed text for the focused field; line breaks, other control characters and bytes that are not
    // well-formed UTF-8 are left out.
    void AppendText(const std::string& typed);

    SceneEvent<std::string>& onValueChanged() { return m_onValueChanged; }
    SceneEvent<std::string>& onEndEdit() { return m_onEndEdit; }

    void OnPointerClick(PointerEventData&) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    void Show();

    std::string m_text;
    int m_characterLimit = 0;
    bool m_focused = false;
    Ref<Label> m_label;
    Ref<Entity> m_placeholder;
    SceneEvent<std::string> m_onValueChanged;
    SceneEvent<std::string> m_onEndEdit;
    static inline Ref<InputField> s_focused;
};

}  // namespace engine

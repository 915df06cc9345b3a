#pragma once
// What a scripted player clicks when one of the hand's popups waits for him: stop on a go-or-stop, the
// double junk for the double-use card, the first of two floor cards, stop on four of a month, OK on a
// notice and no on a yes-or-no question. The results are not answered: a test reads them first.
#include <string>

#include "engine/Entity.h"

namespace screens_testing {

// The button to click on the first open popup under `root`, or null while none waits.
inline engine::Entity* ScriptedAnswer(engine::Entity* root) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    const auto named = [](engine::Entity* under, const std::string& name) -> engine::Entity* {
        for (engine::Entity* child : under->children())
            if (child->name() == name) return child;
        return nullptr;
    };
    if (root->name().rfind("UIPopup", 0) == 0)
        if (engine::Entity* shown = named(root, "Root"); shown && shown->activeInHierarchy()) {
            engine::Entity* panel = named(shown, "Panel");
            if (!panel) panel = shown;
            for (const char* answer : {"ButtonStop", "ButtonPee", "Card", "ButtonOk", "ButtonNo"})
                if (engine::Entity* button = named(panel, answer); button && button->activeInHierarchy())
                    return button;
        }
    for (engine::Entity* child : root->children())
        if (engine::Entity* button = ScriptedAnswer(child)) return button;
    return nullptr;
}

}  // namespace screens_testing

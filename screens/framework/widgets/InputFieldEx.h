#pragma once
// Operations on input fields that treat a none field as nothing to do: a listener for the Return key.
#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/SceneEvent.h"

namespace Zendra {

class InputFieldEx {
public:
    // `submitEvent` runs with the field's text when an edit ends by the Return key, never when it ends by
    // leaving the field. With `bRemoveOtherListeners` the end-of-edit listeners added at run time go first;
    // the scene's own stay.
    static void AddListnerOnEnter(engine::InputField* input,
                                  const engine::SceneAction<std::string>& submitEvent,
                                  bool bRemoveOtherListeners);
};

}  // namespace Zendra

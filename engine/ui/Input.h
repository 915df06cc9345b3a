#pragma once
// The keyboard as the frame sees it: a key pressed or released between two frames counts as pressed or
// released "this frame" during the next frame (and until the one after begins). The window feeds it; tests
// inject keys the same way. Escape released this frame is the back key. The pointer's last screen position
// (pixels, origin at the bottom left) is what the event system was last fed.
#include <map>

#include "engine/math/Vector2.h"

namespace engine {

enum class KeyCode { Escape, Return, Backspace, Space };

class Input {
public:
    static void InjectKey(KeyCode key, bool down);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool backKeyReleased() { return GetKeyUp(KeyCode::Escape); }

    static Vector2 mousePosition() { return s_mousePosition; }
    static void InjectPointerPosition(const Vector2& screen) { s_mousePosition = screen; }

    // Forgets every key and puts the pointer back at the origin (a test's start, a lost window focus).
    static void Reset();

private:
    struct KeyState {
        bool held = false;
        int downFrame = -1;
        int upFrame = -1;
    };
    static inline std::map<KeyCode, KeyState> s_keys;
    static inline Vector2 s_mousePosition;
};

}  // namespace engine

#pragma once
// The keyboard as the frame sees it: a key pressed or released between two frames counts as pressed or
// released "this frame" during the next frame (and until the one after begins). The window feeds it; tests
// inject keys the same way. Escape released this frame is the back key.
#include <map>

namespace engine {

enum class KeyCode { Escape, Return, Backspace, Space };

class Input {
public:
    static void InjectKey(KeyCode key, bool down);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool backKeyReleased() { return GetKeyUp(KeyCode::Escape); }

    // Forgets every key (a test's start, a lost window focus).
    static void Reset();

private:
    struct KeyState {
        bool held = false;
        int downFrame = -1;
        int upFrame = -1;
    };
    static inline std::map<KeyCode, KeyState> s_keys;
};

}  // namespace engine

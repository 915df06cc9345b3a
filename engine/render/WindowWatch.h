#pragma once
// Watches the window on an X display for being destroyed from outside. The display library ends the
// process on any error it reports unless a handler takes it; this one notes an error about the window
// (it is gone) and lets the others pass, so the window loop can end as a normal quit. Nothing on other
// displays. Main thread only.
struct SDL_Window;

namespace engine {

class WindowWatch {
public:
    static void Start(SDL_Window* window);
    // Puts the handler back in place (the libraries below may set their own): before each use.
    static void Keep();
    // The display said the watched window is gone.
    static bool Lost();
    static void Stop();
};

}  // namespace engine

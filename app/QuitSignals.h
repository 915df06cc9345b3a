#pragma once
// SIGTERM and SIGINT as a request to quit: the first asks the application to quit (the frame loops end
// after the frame under way and the progress is stored as at a normal close); a second ends the process
// at once by the signal's default action.
class QuitSignals {
public:
    static void Install();
};

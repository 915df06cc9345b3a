#pragma once
// Static facts about the running application: its folders (the player's data, the game's data), its
// identity (version, product name, identifier) and the quit request that the frame loop acts on.
#include <string>

namespace engine {

class Application {
public:
    // The folder for the player's data, created when missing: $GOSTOP_PERSISTENT_DIR when set, else
    // $XDG_DATA_HOME/gostop, else ~/.local/share/gostop. Safe from any thread.
    static std::string persistentDataPath();
    // Replaces the folder (tests); an empty path goes back to the default above.
    static void SetPersistentDataPath(const std::string& path);

    // The game's data/ folder: $GOSTOP_DATA_DIR when set, else the source tree's data/. Safe from any thread.
    static std::string dataPath();
    // Replaces the folder (tests); an empty path goes back to the default above.
    static void SetDataPath(const std::string& path);

    static std::string version();
    static std::string productName();
    static std::string identifier();

    // Asks the frame loop to end the application after the current frame; safe from any thread.
    static void Quit();
    static bool isQuitRequested();
    // Withdraws the request (a frame loop that has acted on it; tests).
    static void ClearQuitRequest();

    // True while an engine runs the game (main thread).
    static bool isPlaying();
};

}  // namespace engine

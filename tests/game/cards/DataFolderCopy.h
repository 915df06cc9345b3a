#pragma once
// A copy of the game's data folder that is the data folder while it lives, so that a test can damage one
// shipped file and load the rest as shipped.
#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/io/Resources.h"
#include "tests/support/TempFolder.h"

namespace game_testing {

class DataFolderCopy : public testing_support::TempFolder {
public:
    DataFolderCopy() {
        std::filesystem::copy(engine::Application::dataPath(), path(),
                              std::filesystem::copy_options::recursive);
        engine::Application::SetDataPath(path().string());
    }
    ~DataFolderCopy() { engine::Application::SetDataPath(""); }

    // The shipped text of a data file (as copied).
    std::string Shipped(const std::string& name) const { return Read(name); }
    // A folder in place of the file.
    void MakeFolder(const std::string& name) const {
        std::filesystem::remove(path() / name);
        std::filesystem::create_directories(path() / name);
    }
};

}  // namespace game_testing

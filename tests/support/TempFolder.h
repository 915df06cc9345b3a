#pragma once
// Test folders: a fresh, uniquely named folder removed with everything in it afterwards, and a fixture
// that points the player's data folder (and so the preference store) at one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Application.h"
#include "engine/io/PlayerPrefs.h"

namespace testing_support {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gostop-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder";
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((m_path / name).parent_path());
        std::ofstream(m_path / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(m_path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(m_path / name); }
    // Names of the entries directly inside, sorted.
    std::vector<std::string> List() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(m_path)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_path;
};

// A fresh temporary folder that is the player's data folder while it lives; the preference store starts
// from it.
class PlayerDataFolder : public TempFolder {
public:
    PlayerDataFolder() {
        engine::Application::SetPersistentDataPath(path().string());
        engine::PlayerPrefs::Reload();
    }
    ~PlayerDataFolder() { engine::Application::SetPersistentDataPath(""); }
};

class PersistentDataTest : public ::testing::Test {
protected:
    PlayerDataFolder persistent;
};

}  // namespace testing_support

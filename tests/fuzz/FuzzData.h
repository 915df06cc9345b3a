#pragma once
// What the targets share whose reader takes a file of a folder rather than bytes: a temporary data folder
// made once per run (the engine's data folder, and the player's data folder too), the shipped data files
// copied in beside the fuzzed one, and one headless engine for the readers that register templates with it.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Engine.h"

namespace fuzz {

class DataFolder {
public:
    // The run's folder, made at the first call and removed at exit.
    static const DataFolder& Get() {
        static const DataFolder folder;
        return folder;
    }

    const std::filesystem::path& path() const { return m_path; }

    // Replaces the file `name` (a path inside the folder) with `bytes`.
    void Write(const std::string& name, std::string_view bytes) const {
        std::error_code ec;
        std::filesystem::create_directories((m_path / name).parent_path(), ec);
        std::ofstream(m_path / name, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Copies the shipped data file `name` (a path inside data/) into the folder.
    void CopyShipped(const std::string& name) const {
        std::error_code ec;
        std::filesystem::create_directories((m_path / name).parent_path(), ec);
        std::filesystem::copy_file(std::filesystem::path(GOSTOP_FUZZ_DATA_DIR) / name, m_path / name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }

    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gostop-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
        engine::Application::SetDataPath(m_path.string());
        engine::Application::SetPersistentDataPath((m_path / "persistent").string());
    }
    ~DataFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }

    std::filesystem::path m_path;
};

// The one engine of the run, on a manual clock; it is never destroyed, so no static of the engine's is
// used after its end.
inline engine::Engine& HeadlessEngine() {
    static engine::Engine* const running = new engine::Engine(std::make_unique<engine::ManualClock>());
    return *running;
}

}  // namespace fuzz

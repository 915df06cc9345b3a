// The leaderboards' ids in the data folder (leaderboards.json): a board's id is the one the file gives it,
// or none when the file does not read, the same at a second look-up.
#include <nlohmann/json.hpp>

#include "engine/io/Resources.h"
#include "services/LeaderboardIds.h"
#include "tests/fuzz/FuzzData.h"
#include "tests/fuzz/FuzzInput.h"

using services::LeaderboardIds;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text(fuzz::Text(data, size));
    fuzz::DataFolder::Get().Write(LeaderboardIds::FILE_NAME, text);
    LeaderboardIds::Reload();
    // The file as the reader takes it: UTF-8 text, ill-formed bytes replaced.
    const nlohmann::json file = nlohmann::json::parse(
        engine::Resources::LoadText(LeaderboardIds::FILE_NAME).value_or(""), nullptr, false);
    for (const char* name :
         {LeaderboardIds::TOP_WIN_COUNT, LeaderboardIds::BEST_WIN_STREAK, LeaderboardIds::BEST_SCORE,
          LeaderboardIds::BEST_PRIZE, LeaderboardIds::TOP_LEVEL, "NO_SUCH_BOARD"}) {
        const std::string id = LeaderboardIds::IdOf(name);
        fuzz::Check(LeaderboardIds::IdOf(name) == id, "the same id at a second look-up");
        if (id.empty()) continue;
        const nlohmann::json* boards =
            file.is_object() && file.contains("boards") ? &file["boards"] : nullptr;
        fuzz::Check(boards && boards->is_object() && boards->contains(name) && (*boards)[name].is_string() &&
                        (*boards)[name].get<std::string>() == id,
                    "an id is the one the file gives");
    }
    return 0;
}

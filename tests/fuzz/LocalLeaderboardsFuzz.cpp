// The local leaderboards' file: the boards of a file that reads, kept again at a submission, read back the
// same.
#include "services/LocalLeaderboards.h"
#include "tests/fuzz/FuzzData.h"
#include "tests/fuzz/FuzzInput.h"

using services::LocalLeaderboards;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const fuzz::DataFolder& folder = fuzz::DataFolder::Get();
    folder.Write(LocalLeaderboards::FILE_NAME, fuzz::Text(data, size));
    const std::filesystem::path file = folder.path() / LocalLeaderboards::FILE_NAME;
    LocalLeaderboards read(file);
    read.ReportScore("fuzz", 7);
    fuzz::Check(read.history("fuzz").size() <= LocalLeaderboards::HISTORY_LENGTH,
                "a board keeps its last hundred");
    fuzz::Check(read.Flush(), "the boards are kept");
    LocalLeaderboards again(file);
    fuzz::Check(
        again.bestScore("fuzz") == read.bestScore("fuzz") && again.history("fuzz") == read.history("fuzz"),
        "the boards read back the same");
    return 0;
}

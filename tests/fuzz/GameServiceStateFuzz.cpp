// The local game service's state file: the state of a file that reads, kept again, reads back the same and
// is kept the same.
#include <fstream>
#include <iterator>

#include "services/LocalCloudSave.h"
#include "services/LocalGameService.h"
#include "tests/fuzz/FuzzData.h"
#include "tests/fuzz/FuzzInput.h"

using services::LocalGameService;

namespace {

std::string Kept(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const fuzz::DataFolder& folder = fuzz::DataFolder::Get();
    // A cloud save in memory only: the state file is what is read here.
    static const auto cloud =
        std::make_shared<services::LocalCloudSave>(folder.path() / "cloud", std::filesystem::path());
    folder.Write(LocalGameService::STATE_FILE_NAME, fuzz::Text(data, size));
    const std::filesystem::path file = folder.path() / LocalGameService::STATE_FILE_NAME;
    const bool guest = [&] {
        LocalGameService read(cloud, file);
        read.SetGuest(read.isGuest());
        return read.isGuest();
    }();
    const std::string kept = Kept(file);
    LocalGameService again(cloud, file);
    fuzz::Check(again.isGuest() == guest, "the guest choice reads back the same");
    again.SetGuest(again.isGuest());
    fuzz::Check(Kept(file) == kept, "the state is kept the same");
    return 0;
}

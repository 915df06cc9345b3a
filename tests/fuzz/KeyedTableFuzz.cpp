// A keyed table's asset bytes, read as the map of two key and value kinds: a map that reads writes back
// the same.
#include <map>
#include <string>

#include "core/tables/ManagedDatabaseCSV.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

template <class TKey, class TValue>
void ReadAndWriteBack(const std::vector<std::uint8_t>& bytes) {
    using Table = Zendra::ManagedDatabaseCSV<TKey, TValue>;
    typename Table::Map map;
    if (!Table::LoadDatabase(&bytes, map)) return;
    std::vector<std::uint8_t> written;
    fuzz::Check(engine::BinaryFormatter().Serialize(map, written), "a map read writes back");
    typename Table::Map again;
    fuzz::Check(Table::LoadDatabase(&written, again) && again == map, "the map reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::vector<std::uint8_t> bytes(data, data + size);
    ReadAndWriteBack<int, int>(bytes);
    ReadAndWriteBack<std::string, std::string>(bytes);
    return 0;
}

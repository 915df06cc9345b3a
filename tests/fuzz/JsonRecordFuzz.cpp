// JSON text read into a record with members of every kind: what reads must write and read back the same.
#include <map>
#include <string>
#include <vector>

#include "engine/text/JsonRecord.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// A record covering flags, integers of several widths, floating-point numbers, an enum, text, a
// nested struct, lists and maps is read from the input, written and read again. The comparison is
// between records rather than texts, so the input's layout does not matter.
enum class Kind { None, One, Two };

struct Item {
    std::string name;
    std::int16_t count = 0;
    float weight = 0;
    // Member by member, so a NaN in a floating-point field would make an item differ from its own
    // copy.
    bool operator==(const Item&) const = default;
};
JSON_FIELDS(Item, name, count, weight)

struct Record {
    bool flag = false;
    std::int32_t small = 0;
    std::int64_t large = 0;
    std::uint8_t level = 0;
    std::uint64_t big = 0;
    float single = 0;
    double wide = 0;
    Kind kind = Kind::None;
    std::string text;
    Item item;
    std::vector<Item> items;
    std::vector<double> numbers;
    std::map<std::string, Item> byName;
    std::map<std::string, std::vector<int>> lists;
    bool operator==(const Record&) const = default;
};
// A new member belongs in this list too: one left out would hold its default on both sides, and
// the comparison would pass without testing it.
JSON_FIELDS(Record, flag, small, large, level, big, single, wide, kind, text, item, items, numbers, byName,
            lists)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto record = engine::JsonRecord::FromJson<Record>(fuzz::Text(data, size));
    if (!record) return 0;
    const std::string text = engine::JsonRecord::ToJson(*record);
    const auto again = engine::JsonRecord::FromJson<Record>(text);
    fuzz::Check(again.has_value(), "what was read writes as readable text");
    fuzz::Check(*again == *record, "what was read reads back the same");
    // Two optionals are compared, so an indented text that does not read gives an empty one and
    // fails as well.
    fuzz::Check(engine::JsonRecord::FromJson<Record>(engine::JsonRecord::ToJson(*record, true)) == record,
                "the indented form reads back the same");
    return 0;
}

// Stored object graphs, as a damaged or crafted save could hold them, read as each shape the serialiser
// knows (the first byte picks which), from bytes and from a stream. What reads must write, and what that
// writes must read back the same.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/serialization/BinaryFormatter.h"
#include "engine/serialization/BinaryNames.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

struct Score {
    bool flag = false;
    std::int32_t wins = 0;
    std::int64_t money = 0;
    float rate = 0;
    double share = 0;
    std::string name;

    static const engine::BinaryClass<Score>& binaryClass() {
        static const auto description = engine::BinaryClass<Score>("Score", engine::BinaryNames::GameLibrary)
                                            .Member("flag", &Score::flag)
                                            .Member("wins", &Score::wins)
                                            .Member("money", &Score::money)
                                            .Member("rate", &Score::rate)
                                            .Member("share", &Score::share)
                                            .Member("name", &Score::name);
        return description;
    }
};

// Floats are compared through their bytes, so a NaN that reads back as itself passes.
template <class T>
void ReadAs(std::span<const std::uint8_t> bytes) {
    const engine::BinaryFormatter formatter;
    T value{};
    if (formatter.Deserialize(bytes, value)) {
        std::vector<std::uint8_t> written;
        fuzz::Check(formatter.Serialize(value, written), "what was read can be written");
        T back{};
        fuzz::Check(formatter.Deserialize(written, back), "what was written reads");
        std::vector<std::uint8_t> again;
        fuzz::Check(formatter.Serialize(back, again) && again == written, "it reads back the same");
    }
    std::istringstream stream(std::string(bytes.begin(), bytes.end()));
    T fromStream{};
    formatter.Deserialize(stream, fromStream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    // The first byte picks the shape, so that each input is parsed twice (bytes, stream) rather than once
    // per shape.
    const auto bytes = fuzz::Bytes(data + 1, size - 1);
    switch (data[0] % 7) {
        case 0:
            ReadAs<Score>(bytes);
            break;
        case 1:
            ReadAs<std::vector<std::string>>(bytes);
            break;
        case 2:
            ReadAs<std::vector<std::int32_t>>(bytes);
            break;
        case 3:
            ReadAs<std::vector<bool>>(bytes);
            break;
        case 4:
            ReadAs<std::vector<double>>(bytes);
            break;
        case 5:
            ReadAs<std::map<std::string, std::int64_t>>(bytes);
            break;
        default:
            ReadAs<std::map<std::int32_t, Score>>(bytes);
            break;
    }
    return 0;
}

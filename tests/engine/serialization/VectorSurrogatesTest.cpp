/*
 * Checks the binary form of the two vector types when the formatter is given surrogates for them.
 * One test pins the exact bytes written for a Vector3; the other writes both types, reads them
 * back and then reads one as the other. Both take their formatter from the same helper, so they
 * run with the same pair of surrogates.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/serialization/BinaryFormatter.h"
#include "engine/serialization/VectorSurrogates.h"

using engine::BinaryFormatter;
using engine::Vector2;
using engine::Vector3;
using engine::VectorSurrogates;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

BinaryFormatter WithBoth() {
    auto selector = std::make_shared<engine::SurrogateSelector>();
    selector->AddSurrogate(VectorSurrogates::Vector2Surrogate());
    selector->AddSurrogate(VectorSurrogates::Vector3Surrogate());
    return BinaryFormatter(selector);
}

}  // namespace

TEST(VectorSurrogatesTest, Vector3IsAClassOfThreeFloatMembers) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(WithBoth().Serialize(Vector3(1, 2, 3), bytes));
    // The length bytes belong to the texts appended below: 0x3D is the 61 characters of the
    // assembly text and 0x0E the 14 of engine.Vector3. Changing a text means changing its length.
    std::vector<std::uint8_t> expected{0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x0C, 2, 0, 0, 0, 0x3D};
    auto append = [&](std::vector<std::uint8_t> part) { expected.insert(expected.end(), part.begin(), part.end()); };
    append(Bytes("engine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"));
    append({0x05, 1, 0, 0, 0, 0x0E});
    append(Bytes("engine.Vector3"));
    append({3, 0, 0, 0, 1, 'x', 1, 'y', 1, 'z', 0, 0, 0, 0x0B, 0x0B, 0x0B, 2, 0, 0, 0});
    // The floats are little-endian: 1.0f is 0x3F800000, hence 00 00 80 3F.
    append({0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40, 0x0B});
    EXPECT_EQ(bytes, expected);
}

TEST(VectorSurrogatesTest, EachVectorReadsOnlyAsItself) {
    const BinaryFormatter formatter = WithBoth();
    std::vector<std::uint8_t> two, three;
    ASSERT_TRUE(formatter.Serialize(Vector2(-0.5f, 4), two));
    ASSERT_TRUE(formatter.Serialize(Vector3(1, 2, 3), three));

    Vector2 v2;
    Vector3 v3;
    ASSERT_TRUE(formatter.Deserialize(two, v2));
    ASSERT_TRUE(formatter.Deserialize(three, v3));
    EXPECT_EQ(v2, Vector2(-0.5f, 4));
    EXPECT_EQ(v3, Vector3(1, 2, 3));

    // No stored value is 7, so a refused read that had already written some members would show.
    Vector3 untouched(7, 7, 7);
    EXPECT_FALSE(formatter.Deserialize(two, untouched));
    EXPECT_EQ(untouched, Vector3(7, 7, 7));
    // Without the surrogates even the matching type is refused.
    EXPECT_FALSE(BinaryFormatter().Deserialize(three, untouched));
    EXPECT_EQ(untouched, Vector3(7, 7, 7));
}

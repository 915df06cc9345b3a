/*
 * Checks vector helpers that return changed copies, and binary storage of vectors, which works
 * only through a formatter whose selector has a surrogate for that type. The storage test writes
 * bytes with one formatter and reads them with the same one, another or none; a fallback argument
 * shows when reading failed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "core/geometry/Vector2Extensions.h"
#include "core/geometry/Vector3Extensions.h"
#include "core/storage/Serializer.h"

using engine::Vector2;
using engine::Vector3;
using Zendra::Serializer;
using Zendra::Vector2Extensions;
using Zendra::Vector3Extensions;

TEST(Vector3ExtensionsTest, CopyAndChange) {
    const Vector3 v(1, 2, 3);
    EXPECT_EQ(Vector3Extensions::NewAddY(v, 5), Vector3(1, 7, 3));
    EXPECT_EQ(Vector3Extensions::NewSetZ(v, 0), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3Extensions::NewSetX(v, -4), Vector3(-4, 2, 3));
    EXPECT_EQ(Vector3Extensions::NewSetY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(Vector3Extensions::NewAddX(v, 0.5f), Vector3(1.5f, 2, 3));
    EXPECT_EQ(Vector3Extensions::NewAddZ(v, -3), Vector3(1, 2, 0));
}

TEST(Vector3ExtensionsTest, MakeMinAngleFoldsEachComponent) {
    // Whole turns are added or taken off until the angle lies from −180 to 180: 270 − 360 = −90.
    // Both ends stay as they are, 180 here and −180 below.
    EXPECT_EQ(Vector3Extensions::MakeMinAngle(Vector3(270, -270, 180)), Vector3(-90, 90, 180));
    // 720 loses two turns and becomes 0, and −190 gains one to become 170.
    EXPECT_EQ(Vector3Extensions::MakeMinAngle(Vector3(350, 720, -190)), Vector3(-10, 0, 170));
    EXPECT_EQ(Vector3Extensions::MakeMinAngle(Vector3(-180, 45, -725)), Vector3(-180, 45, -5));
}

TEST(Vector3ExtensionsTest, VectorsTravelOnlyWithTheirSurrogate) {
    const auto formatter3 = Vector3Extensions::CreateBinaryFormatter();
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(formatter3.Serialize(Vector3(1, 2, 3), bytes));
    // The last argument is what comes back when reading fails. It differs from the stored vector,
    // so a failed read cannot pass for a good one.
    EXPECT_EQ(Serializer::DeSerialize(std::span<const std::uint8_t>(bytes), &formatter3, Vector3()), Vector3(1, 2, 3));
    // The plain formatter has no surrogate, so neither writes nor reads a vector.
    EXPECT_EQ(Serializer::DeSerialize(std::span<const std::uint8_t>(bytes), nullptr, Vector3(9, 9, 9)), Vector3(9, 9, 9));
    EXPECT_FALSE(Serializer::Serialize((std::filesystem::temp_directory_path() / "vector3.bytes").string(), Vector3()));

    const auto formatter2 = Vector2Extensions::CreateBinaryFormatter();
    // bytes still holds the Vector3. Serialize replaces the content, or the read below would not
    // find a Vector2.
    ASSERT_TRUE(formatter2.Serialize(Vector2(1, 2), bytes));
    EXPECT_EQ(Serializer::DeSerialize(std::span<const std::uint8_t>(bytes), &formatter2, Vector2()), Vector2(1, 2));
    // This selector knows only Vector2. The refused call must also leave bytes alone, because the
    // last check reads the Vector2 from them again.
    EXPECT_FALSE(formatter2.Serialize(Vector3(), bytes));

    // One selector can carry both, as the shared formatter of the cloud data does.
    auto selector = std::make_shared<engine::SurrogateSelector>();
    Vector2Extensions::AddVector2Surrogate(selector.get());
    Vector3Extensions::AddVector3Surrogate(selector.get());
    // A null selector is accepted and ignored.
    Vector2Extensions::AddVector2Surrogate(nullptr);
    const engine::BinaryFormatter both(selector);
    EXPECT_EQ(Serializer::DeSerialize(std::span<const std::uint8_t>(bytes), &both, Vector2()), Vector2(1, 2));
}

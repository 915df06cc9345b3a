#include <gtest/gtest.h>

#include "engine/Layers.h"

namespace {

struct LayersTest : ::testing::Test {
    ~LayersTest() override { engine::Layers::Reset(); }
};

TEST_F(LayersTest, LayersAreNamedOnceAndMasksCountOnlyKnownNames) {
    EXPECT_EQ(engine::Layers::NameToLayer("Default"), 0);
    EXPECT_TRUE(engine::Layers::SetName(5, "Interface"));
    EXPECT_TRUE(engine::Layers::SetName(9, "Models"));
    EXPECT_FALSE(engine::Layers::SetName(10, "Models"));
    EXPECT_FALSE(engine::Layers::SetName(32, "Far"));
    EXPECT_EQ(engine::Layers::NameToLayer("Models"), 9);
    EXPECT_EQ(engine::Layers::NameToLayer("Nothing"), -1);
    EXPECT_EQ(engine::Layers::NameToLayer(""), -1);
    EXPECT_EQ(engine::Layers::LayerToName(5), "Interface");
    EXPECT_EQ(engine::Layers::LayerToName(-1), "");
    EXPECT_EQ(engine::Layers::GetMask({"Interface", "Models", "Nothing"}), (1 << 5) | (1 << 9));
}

}  // namespace

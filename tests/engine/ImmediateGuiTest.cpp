#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ImmediateGui.h"
#include "tests/support/EngineFixture.h"

using engine::ImmediateGui;

namespace {

class ImmediateGuiTest : public ::testing::Test {
protected:
    ~ImmediateGuiTest() override {
        for (int id : ids) ImmediateGui::RemoveDrawer(id);
        ImmediateGui::RunPass();
    }
    int Add(ImmediateGui::Drawer drawer) {
        ids.push_back(ImmediateGui::AddDrawer(std::move(drawer)));
        return ids.back();
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& label : ImmediateGui::drawnLabels()) texts.push_back(label.text);
        return texts;
    }
    std::vector<int> ids;
};

TEST_F(ImmediateGuiTest, PassRecordsTheLabelsOfEveryDrawerInOrder) {
    Add([] { ImmediateGui::Label({0, 0, 10, 10}, "a", {}); });
    Add([] {
        ImmediateGui::Label({1, 2, 3, 4}, "b", {engine::TextAnchor::LowerRight, 12, engine::Color::red()});
    });
    ImmediateGui::RunPass();
    ASSERT_EQ(Texts(), (std::vector<std::string>{"a", "b"}));
    const auto& b = ImmediateGui::drawnLabels()[1];
    EXPECT_EQ(b.rect.y, 2.0f);
    EXPECT_EQ(b.style.alignment, engine::TextAnchor::LowerRight);
    EXPECT_EQ(b.style.fontSize, 12);
    // Each pass starts afresh.
    ImmediateGui::RunPass();
    EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(ImmediateGuiTest, DrawerRemovedDuringThePassDoesNotRunAndAThrowingOneIsLogged) {
    testing_support::LogCapture log;
    int second = 0;
    Add([&] {
        ImmediateGui::RemoveDrawer(second);
        throw std::runtime_error("broken");
    });
    second = Add([] { ImmediateGui::Label({}, "removed", {}); });
    Add([] { ImmediateGui::Label({}, "last", {}); });
    EXPECT_EQ(ImmediateGui::AddDrawer(nullptr), 0);
    ImmediateGui::RunPass();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"last"}));
    EXPECT_TRUE(log.Contains("broken"));
}

}  // namespace

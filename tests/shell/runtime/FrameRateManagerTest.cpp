/*
 * Places a FrameRateManager on an entity and checks what reaches DisplaySettings, the static
 * wanted values and the labels of a drawing pass. Place sets the component up while its entity is
 * inactive, so waking sees the final values. Frames then feeds it frame times, and Drawn runs one
 * pass and returns the texts. The wanted values and the display settings outlive a test, so the
 * fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Entity.h"
#include "engine/ImmediateGui.h"
#include "engine/device/DisplaySettings.h"
#include "shell/runtime/FrameRateManager.h"
#include "tests/shell/ShellFixture.h"

using engine::DisplaySettings;
using engine::ImmediateGui;
using Zendra::FrameRateManager;

namespace {

// The wanted values start at 0, as in a fresh run, and the engine's values at its defaults.
class FrameRateManagerTest : public testing_support::ShellTest {
protected:
    FrameRateManagerTest() { Fresh(); }
    ~FrameRateManagerTest() override {
        // Only the entity placed last is destroyed here, so a test that places twice has to
        // destroy the first one itself.
        if (placed) engine.DestroyImmediate(placed->entity());
        Fresh();
    }
    static void Fresh() {
        FrameRateManager::currentVSyncCount.setValue(0);
        FrameRateManager::currentFrameRate.setValue(0);
        // The reset comes last because changing a wanted value can itself write to the display
        // settings.
        DisplaySettings::Reset();
    }
    FrameRateManager* Place(int vSyncCount, int targetFrameRate, bool show = false) {
        auto* entity = engine::Entity::Create("FrameRate");
        // Creating the entity active would wake the component before its values are set.
        entity->SetActive(false);
        placed = entity->AddComponent<FrameRateManager>();
        placed->setVSyncCount(vSyncCount);
        placed->setTargetFrameRate(targetFrameRate);
        placed->setShowFrameRate(show);
        entity->SetActive(true);
        return placed;
    }
    static std::vector<std::string> Drawn() {
        ImmediateGui::RunPass();
        std::vector<std::string> texts;
        for (const auto& label : ImmediateGui::drawnLabels()) texts.push_back(label.text);
        return texts;
    }

    FrameRateManager* placed = nullptr;
};

TEST_F(FrameRateManagerTest, WakingAppliesTheTargetRateOrOnlyTheVerticalSync) {
    // A count other than 0 beforehand proves that the 0 below comes from waking with a target
    // rate.
    DisplaySettings::setVSyncCount(2);
    Place(0, 60);
    EXPECT_EQ(DisplaySettings::vSyncCount(), 0);
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 60);
    EXPECT_TRUE(log.Contains("FrameRateManager.ApplyFrameRate(60) : previous targetFrameRate = -1"));
    engine.DestroyImmediate(placed->entity());

    // With a vertical sync count of 1 the asked rate of 30 is not applied, so both rates keep the
    // 60 of the first component.
    Place(1, 30);
    EXPECT_EQ(DisplaySettings::vSyncCount(), 1);
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 60);
    EXPECT_EQ(FrameRateManager::currentFrameRate.value(), 60);
}

TEST_F(FrameRateManagerTest, ChangesApplyOnceAndTheManualRateIsTemporary) {
    std::vector<int> seen;
    auto observer = Zendra::EventEx::On<int>([&](int rate) { seen.push_back(rate); });
    FrameRateManager::currentFrameRate.AddObserver(observer, false);
    FrameRateManager::currentFrameRate.setValue(30);
    FrameRateManager::currentFrameRate.setValue(30);
    EXPECT_EQ(seen, (std::vector<int>{30}));
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 30);

    // The manual rate goes to the engine but not into the wanted value, which keeps the 30 that
    // RestoreFrameRate goes back to.
    FrameRateManager::SetManualFrameRate(15);
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 15);
    EXPECT_EQ(FrameRateManager::currentFrameRate.value(), 30);
    FrameRateManager::RestoreFrameRate();
    EXPECT_EQ(DisplaySettings::targetFrameRate(), 30);
    // The observer refers to a local vector, and the destructor changes this static value again,
    // so it must be removed before the test ends.
    FrameRateManager::currentFrameRate.DelObserver(observer);

    // A frame rate forces the vertical sync off without touching the wanted count, so asking for that
    // count again applies nothing.
    FrameRateManager::currentVSyncCount.setValue(1);
    FrameRateManager::ApplyFrameRate(60);
    FrameRateManager::currentVSyncCount.setValue(1);
    EXPECT_EQ(DisplaySettings::vSyncCount(), 0);
}

TEST_F(FrameRateManagerTest, LabelShowsTheSmoothedRateOnceAFrameWasMeasured) {
    DisplaySettings::SetResolution(800, 600, true);
    Place(0, 60, true);
    EXPECT_TRUE(Drawn().empty());
    // 300 frames of 1/60 s make 5 seconds, enough for the smoothed rate to settle on 60.
    Frames(300, 1.0 / 60);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"60 fps"}));
    const auto label = ImmediateGui::drawnLabels().front();
    EXPECT_EQ(label.rect.width, 800.0f);
    EXPECT_EQ(label.style.alignment, engine::TextAnchor::UpperLeft);
    EXPECT_EQ(label.style.fontSize, 100);
    EXPECT_EQ(label.style.textColor, engine::Color(1, 0, 0, 1));

    // The rectangle taken at the first display is kept.
    DisplaySettings::SetResolution(400, 300, true);
    // The rate has to move from 60 to 59.94, which is shown with one decimal as 59.9.
    Frames(300, 1.0 / 59.94);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"59.9 fps"}));
    EXPECT_EQ(ImmediateGui::drawnLabels().front().rect.width, 800.0f);

    placed->setShowFrameRate(false);
    EXPECT_TRUE(Drawn().empty());
    // Showing is switched on again first, so that the empty result below is due to the disabled
    // component alone.
    placed->setShowFrameRate(true);
    placed->setEnabled(false);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(FrameRateManagerTest, ZeroFrameTimesShowNoRate) {
    Place(0, 60, true);
    // A rate is one divided by the frame time, so frames of zero length give nothing to show.
    Frames(5, 0.0);
    EXPECT_TRUE(Drawn().empty());
}

}  // namespace

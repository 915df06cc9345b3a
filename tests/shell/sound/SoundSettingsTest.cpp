#include <gtest/gtest.h>

#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "shell/sound/SoundObjectBase.h"
#include "tests/shell/ShellFixture.h"

using engine::PlayerPrefs;
using Zendra::SoundObjectBase;
using TYPE = Zendra::SoundObjectBase::TYPE;

namespace {

// Listens to the music and sound toggles for the length of a test.
class SoundSettingsTest : public testing_support::ShellTest {
protected:
    SoundSettingsTest() {
        SoundObjectBase::AddObserver(TYPE::MUSIC, music);
        SoundObjectBase::AddObserver(TYPE::SOUNDS, sounds);
    }
    ~SoundSettingsTest() override {
        SoundObjectBase::DelObserver(TYPE::MUSIC, music);
        SoundObjectBase::DelObserver(TYPE::SOUNDS, sounds);
    }
    std::vector<bool> musicSeen;
    std::vector<bool> soundsSeen;
    Zendra::EventEx::On<bool> music{[this](bool on) { musicSeen.push_back(on); }};
    Zendra::EventEx::On<bool> sounds{[this](bool on) { soundsSeen.push_back(on); }};
};

TEST_F(SoundSettingsTest, SettingsAreStoredAsIntsUnderTheTypeNames) {
    EXPECT_TRUE(SoundObjectBase::IsOn(TYPE::MUSIC));
    SoundObjectBase::SetOn(TYPE::MUSIC, false);
    EXPECT_EQ(PlayerPrefs::GetInt("MUSIC", 9), 0);
    EXPECT_EQ(musicSeen, (std::vector<bool>{false}));
    SoundObjectBase::SetOn(TYPE::MUSIC, false);
    EXPECT_EQ(musicSeen.size(), 1u);

    SoundObjectBase::SetOn(TYPE::SOUNDS, true);  // already on: not stored
    EXPECT_FALSE(PlayerPrefs::HasKey("SOUNDS"));
    SoundObjectBase::SetOn(TYPE::SOUNDS, false);
    SoundObjectBase::SetOn(TYPE::SOUNDS, true);
    EXPECT_EQ(PlayerPrefs::GetInt("SOUNDS", 9), 1);
    EXPECT_EQ(soundsSeen, (std::vector<bool>{false, true}));
    EXPECT_EQ(musicSeen.size(), 1u);
}

TEST_F(SoundSettingsTest, StoredValuesAboveZeroAreOn) {
    struct Case {
        int stored;
        bool on;
    };
    for (auto [stored, on] : {Case{-3, false}, Case{0, false}, Case{1, true}, Case{7, true}}) {
        PlayerPrefs::SetInt("SOUNDS", stored);
        EXPECT_EQ(SoundObjectBase::IsOn(TYPE::SOUNDS), on) << stored;
    }
    EXPECT_TRUE(SoundObjectBase::IsOn(TYPE::NONE));
    PlayerPrefs::SetInt("NONE", 0);
    EXPECT_FALSE(SoundObjectBase::IsOn(TYPE::NONE));
}

TEST_F(SoundSettingsTest, TypesOutsideTheEnumerationHaveNoSetting) {
    for (int value : {-1, 3, 5}) {
        const auto type = static_cast<TYPE>(value);
        EXPECT_EQ(SoundObjectBase::Get(type), nullptr);
        EXPECT_FALSE(SoundObjectBase::IsOn(type));
        SoundObjectBase::SetOn(type, false);
        SoundObjectBase::AddObserver(type, music);
        SoundObjectBase::DelObserver(type, music);
    }
    EXPECT_EQ(SoundObjectBase::Get(TYPE::SOUNDS)->typeName(), "SOUNDS");
    EXPECT_TRUE(musicSeen.empty());
}

TEST_F(SoundSettingsTest, ManualSettingOverridesWithoutStoringAndRestoreGoesBack) {
    SoundObjectBase::AddObserver(TYPE::MUSIC, music);  // already listening: not added twice
    PlayerPrefs::SetInt("SOUNDS", 0);
    SoundObjectBase::ManualSetting(true);
    EXPECT_EQ(musicSeen, (std::vector<bool>{true}));
    EXPECT_EQ(soundsSeen, (std::vector<bool>{true}));
    EXPECT_FALSE(PlayerPrefs::HasKey("MUSIC"));
    SoundObjectBase::RestoreSetting();
    EXPECT_EQ(musicSeen, (std::vector<bool>{true, true}));
    EXPECT_EQ(soundsSeen, (std::vector<bool>{true, false}));
}

}  // namespace

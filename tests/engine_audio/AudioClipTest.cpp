#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavFile.h"

using engine::AudioClip;
using engine::AudioClips;
using namespace testing_support;

namespace {

TEST(AudioClipTest, WavHeaderGivesTheShapeAndLength) {
    auto clip = AudioClip::FromWav(SilentWav(1500, 2, 1000), "click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 1000);
    EXPECT_EQ(clip->samples(), 1500);
    EXPECT_DOUBLE_EQ(clip->length(), 1.5);
}

TEST(AudioClipTest, ChunksBeforeTheDataAreSkippedWithTheirPadByte) {
    std::vector<std::uint8_t> odd;
    PutTag(odd, "LIST");
    PutU32(odd, 3);
    odd.insert(odd.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
    auto clip = AudioClip::FromWav(WavOfChunks({WavFormatChunk(1, 1000), odd, WavDataChunk(500)}), "x");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 250);
}

TEST(AudioClipTest, DataChunkLongerThanTheFileCountsWhatIsThere) {
    auto bytes = WavOfChunks({WavFormatChunk(1, 1000), WavDataChunk(400)});
    bytes[bytes.size() - 400 - 4] = 0xff;  // the data size now claims far more than the 400 bytes left
    bytes[bytes.size() - 400 - 3] = 0xff;
    bytes[bytes.size() - 400 - 2] = 0xff;
    bytes[bytes.size() - 400 - 1] = 0x7f;
    auto clip = AudioClip::FromWav(bytes, "x");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 200);
}

TEST(AudioClipTest, WhatIsNoWavFileGivesNone) {
    LogCapture log;
    auto fmt = WavFormatChunk(1, 1000);
    auto noChannels = fmt;
    noChannels[10] = 0;  // channel count
    noChannels[11] = 0;
    auto shortFmt = std::vector<std::uint8_t>(fmt.begin(), fmt.begin() + 12);
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"not RIFF", std::vector<std::uint8_t>(40, 'x')},
        {"no data chunk", WavOfChunks({fmt})},
        {"data before fmt", WavOfChunks({WavDataChunk(10), fmt})},
        {"no channels", WavOfChunks({noChannels, WavDataChunk(10)})},
        {"short fmt at the end", WavOfChunks({shortFmt})},
    };
    for (const auto& [what, bytes] : cases) EXPECT_EQ(AudioClip::FromWav(bytes, what), nullptr) << what;
    EXPECT_GE(log.Count(engine::LogLevel::Error), static_cast<int>(cases.size()));
}

TEST(AudioClipTest, CreateRefusesImpossibleShapes) {
    EXPECT_EQ(AudioClip::Create("a", -1, 1, 1000), nullptr);
    EXPECT_EQ(AudioClip::Create("a", 10, 0, 1000), nullptr);
    EXPECT_EQ(AudioClip::Create("a", 10, 1, 0), nullptr);
    ASSERT_NE(AudioClip::Create("a", 0, 1, 1000), nullptr);
    EXPECT_EQ(AudioClip::Create("a", 0, 1, 1000)->length(), 0.0);
}

class AudioClipsTest : public ::testing::Test {
protected:
    AudioClipsTest() {
        engine::Application::SetDataPath(data.path().string());
        data.Write("sounds/open.wav", AsText(SilentWav(250)));
        data.Write("sounds/broken.wav", "RIFF....");
    }
    ~AudioClipsTest() override {
        AudioClips::Clear();
        engine::Application::SetDataPath("");
    }
    TempFolder data;
    LogCapture log;
};

TEST_F(AudioClipsTest, LoadsWavFilesByPathWithOrWithoutTheExtension) {
    for (const std::string path : {"sounds/open.wav", "sounds/open"}) {
        auto clip = AudioClips::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->name(), "open");
        EXPECT_DOUBLE_EQ(clip->length(), 0.25);
    }
    EXPECT_EQ(AudioClips::Load("sounds/missing"), nullptr);
    EXPECT_EQ(AudioClips::Load("sounds/broken"), nullptr);
    EXPECT_EQ(AudioClips::Load(""), nullptr);
    EXPECT_EQ(AudioClips::Load("../outside.wav"), nullptr);
}

TEST_F(AudioClipsTest, RegisteredClipAnswersForItsPathUntilUnregistered) {
    auto made = AudioClip::Create("made", 3000, 1, 1000);
    AudioClips::Register("sounds/open", made);
    AudioClips::Register("sounds/only-in-code", made);
    EXPECT_EQ(AudioClips::Load("sounds/open"), made);
    EXPECT_EQ(AudioClips::Load("sounds/only-in-code"), made);
    AudioClips::Unregister("sounds/open");
    AudioClips::Register("sounds/only-in-code", nullptr);
    EXPECT_EQ(AudioClips::Load("sounds/open")->name(), "open");
    EXPECT_EQ(AudioClips::Load("sounds/only-in-code"), nullptr);
}

}  // namespace

/*
 * Builds a WAV file in memory, opens the mixer, by default on SDL's dummy driver, and follows its
 * voices through playingCount. Start returns a number other than 0 that names the voice in later
 * calls, or 0 when nothing sounds. Each test opens an output of its own and ends at once if that
 * failed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/MixerOutput.h"

namespace {

// A WAV file of a second of a quiet tone, 8 kHz mono.
std::vector<std::uint8_t> Tone() {
    std::vector<std::uint8_t> bytes;
    // Writes the lowest byte first, as WAV asks: put(8000, 4) gives 40 1F 00 00.
    auto put = [&](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const std::uint32_t samples = 8000;
    for (char c : std::string("RIFF")) bytes.push_back(c);
    // This size leaves out the first 8 bytes of the file: 36 bytes of header remain, plus 16000 of
    // samples.
    put(36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt ")) bytes.push_back(c);
    // Uncompressed, one channel, 8000 samples a second, so 16000 bytes a second at 2 bytes or 16
    // bits each.
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    for (char c : std::string("data")) bytes.push_back(c);
    put(samples * 2, 4);
    // The sign changes every 8 samples, a period of 16, which makes 500 Hz.
    for (std::uint32_t i = 0; i < samples; ++i)
        put((i / 8) % 2 ? 1000 : static_cast<std::uint16_t>(-1000), 2);
    return bytes;
}

// The dummy sound driver needs no sound card, so the mixer's channels can be checked anywhere.
class MixerOutputTest : public ::testing::Test {
protected:
    MixerOutputTest() {
        // Has to come before Open. The final 0 keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        output = engine::MixerOutput::Open(&error);
    }
    std::string error;
    std::unique_ptr<engine::MixerOutput> output;
};

TEST_F(MixerOutputTest, VoicesPlayPauseAndStopOnTheirOwnChannels) {
    ASSERT_TRUE(output) << error;
    auto clip = engine::AudioClip::FromWav(Tone(), "tone");
    const int first = output->Start(clip, 0.5f, false);
    const int second = output->Start(clip, 1.0f, true);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(output->playingCount(), 2);
    output->SetPaused(first, true);
    output->SetVolume(first, 0.1f);
    // A paused voice keeps its channel and still counts.
    EXPECT_EQ(output->playingCount(), 2);
    output->Stop(first);
    EXPECT_EQ(output->playingCount(), 1);
    output->Stop(first);  // again: nothing
    output->Stop(second);
    EXPECT_EQ(output->playingCount(), 0);
}

TEST_F(MixerOutputTest, AClipWithoutSamplesDoesNotSound) {
    ASSERT_TRUE(output) << error;
    EXPECT_EQ(output->Start(engine::AudioClip::Create("made", 100, 1, 1000), 1.0f, false), 0);
    EXPECT_EQ(output->Start(nullptr, 1.0f, false), 0);
    EXPECT_EQ(output->playingCount(), 0);
}

}  // namespace

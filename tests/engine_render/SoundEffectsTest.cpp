// The sound effects the build synthesises: each is a short, audible WAV clip the audio clips can read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(SoundEffectsTest, EachEffectIsAShortAudibleClip) {
    for (const char* name : {"throw_from_hand", "hit_on_ground", "hit_on_card", "take_card", "button_click",
                             "popup_open", "popup_close"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> bytes =
            ReadBytes(std::string(GOSTOP_SOUND_DIR) + "/" + name + ".wav");
        auto clip = engine::AudioClip::FromWav(bytes, name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GT(clip->length(), 0.02);
        EXPECT_LT(clip->length(), 0.3);
        // The samples after the 44-byte header reach at least a tenth of full scale.
        int peak = 0;
        for (size_t i = 44; i + 1 < bytes.size(); i += 2)
            peak = std::max(
                peak, std::abs(static_cast<int>(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)))));
        EXPECT_GT(peak, 3276);
    }
}

}  // namespace

#pragma once
// Tiny WAV files made in the test: 16-bit PCM of silence with a given sample rate, channel count and
// length, written where a test wants them.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

inline void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// The "fmt " chunk of 16-bit PCM.
inline std::vector<std::uint8_t> WavFormatChunk(int channels, int frequency) {
    std::vector<std::uint8_t> b;
    PutTag(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, 1);
    PutU16(b, static_cast<std::uint16_t>(channels));
    PutU32(b, static_cast<std::uint32_t>(frequency));
    PutU32(b, static_cast<std::uint32_t>(frequency * channels * 2));
    PutU16(b, static_cast<std::uint16_t>(channels * 2));
    PutU16(b, 16);
    return b;
}

// A RIFF WAVE file made of `chunks` as given.
inline std::vector<std::uint8_t> WavOfChunks(const std::vector<std::vector<std::uint8_t>>& chunks) {
    std::vector<std::uint8_t> body;
    PutTag(body, "WAVE");
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    std::vector<std::uint8_t> file;
    PutTag(file, "RIFF");
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline std::vector<std::uint8_t> WavDataChunk(std::uint32_t bytes) {
    std::vector<std::uint8_t> b;
    PutTag(b, "data");
    PutU32(b, bytes);
    b.resize(b.size() + bytes, 0);
    return b;
}

// Silence of `samples` samples per channel.
inline std::vector<std::uint8_t> SilentWav(std::uint32_t samples, int channels = 1, int frequency = 1000) {
    return WavOfChunks({WavFormatChunk(channels, frequency),
                        WavDataChunk(samples * static_cast<std::uint32_t>(channels) * 2)});
}

inline std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace testing_support

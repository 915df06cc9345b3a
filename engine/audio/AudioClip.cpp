#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool IsTag(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

std::shared_ptr<const AudioClip> Refuse(const std::string& name, const std::string& why) {
    Log::Write(LogLevel::Error, "Audio clip '" + name + "' is no WAV file: " + why);
    return nullptr;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::int64_t samples, int channels, int frequency)
    : m_name(std::move(name)), m_samples(samples), m_channels(channels), m_frequency(frequency) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::int64_t lengthSamples, int channels,
                                                   int frequency) {
    if (lengthSamples < 0 || channels < 1 || frequency < 1) return nullptr;
    return std::make_shared<const AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(const std::vector<std::uint8_t>& bytes,
                                                    std::string name) {
    if (bytes.size() < 12 || !IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "WAVE"))
        return Refuse(name, "no RIFF WAVE header");
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    // Chunks: a 4-byte tag, a 4-byte size, the body, a pad byte after an odd size.
    while (bytes.size() - at >= 8) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t left = bytes.size() - body;
        if (IsTag(bytes, at, "fmt ")) {
            if (size < 16 || left < 16) return Refuse(name, "short \"fmt \" chunk");
            channels = ReadU16(bytes, body + 2);
            frequency = static_cast<int>(std::min<std::uint32_t>(ReadU32(bytes, body + 4), 0x7fffffff));
            blockAlign = ReadU16(bytes, body + 12);
            if (channels < 1 || frequency < 1 || blockAlign < 1)
                return Refuse(name, "no channels, rate or frame size");
            haveFormat = true;
        } else if (IsTag(bytes, at, "data")) {
            if (!haveFormat) return Refuse(name, "\"data\" before \"fmt \"");
            const std::size_t dataBytes = std::min<std::size_t>(size, left);
            auto made = std::make_shared<AudioClip>(
                std::move(name), static_cast<std::int64_t>(dataBytes / static_cast<std::size_t>(blockAlign)),
                channels, frequency);
            made->m_wav = std::make_shared<const std::vector<std::uint8_t>>(bytes);
            return made;
        }
        if (size > left) break;
        at = body + size + (size & 1u);
        if (at > bytes.size()) break;
    }
    return Refuse(name, "no \"data\" chunk");
}

}  // namespace engine

#pragma once
// A sound asset: its name and the shape of its samples (count per channel, channels, sample rate), which
// give its length. The silent back end plays clips by their length alone; a clip read from a WAV file also
// keeps the file's bytes for the sound output.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // A clip of `lengthSamples` samples per channel; none for a negative count, or for fewer than one
    // channel or one sample per second.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::int64_t lengthSamples, int channels,
                                                   int frequency);
    // The clip a WAV file's bytes describe (RIFF "WAVE" with a "fmt " chunk before its "data" chunk); none,
    // with a log line, when the bytes are no such file. A "data" chunk that claims more bytes than the file
    // holds counts only the bytes that are there.
    static std::shared_ptr<const AudioClip> FromWav(const std::vector<std::uint8_t>& bytes, std::string name);

    const std::string& name() const { return m_name; }
    std::int64_t samples() const { return m_samples; }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    // Seconds.
    double length() const { return static_cast<double>(m_samples) / m_frequency; }
    // The WAV file the clip was read from; none for a clip made in code, which the output cannot sound.
    const std::shared_ptr<const std::vector<std::uint8_t>>& wavBytes() const { return m_wav; }

    AudioClip(std::string name, std::int64_t samples, int channels, int frequency);

private:
    std::string m_name;
    std::int64_t m_samples;
    int m_channels;
    int m_frequency;
    std::shared_ptr<const std::vector<std::uint8_t>> m_wav;
};

}  // namespace engine

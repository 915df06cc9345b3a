// Writes the game's short sound effects as 16-bit mono WAV files into a folder, synthesised from
// tones and noise so that no recorded sound is kept in the source tree. The build runs it:
//   soundgen <folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A small fixed noise source, so every build writes the same bytes.
class Noise {
public:
    double Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }

private:
    std::uint32_t m_state = 0x2545F491u;
};

struct Effect {
    const char* name;
    double seconds;
    // The sample at time t (seconds) of a clip `length` long, in -1 to 1.
    std::function<double(double t, double length, Noise& noise)> sample;
};

double Decay(double t, double rate) {
    return std::exp(-t * rate);
}
// A short rise at the start keeps the clip from clicking.
double Attack(double t) {
    return std::min(1.0, t / 0.003);
}

const std::vector<Effect>& Effects() {
    static const std::vector<Effect> effects = {
        // A card leaving the hand: a soft swish of noise that swells and fades.
        {"throw_from_hand", 0.14,
         [](double t, double length, Noise& noise) {
             return 0.5 * noise.Next() * std::sin(kPi * t / length);
         }},
        // A card hitting the bare floor: a low knock.
        {"hit_on_ground", 0.12,
         [](double t, double, Noise& noise) {
             return Attack(t) * Decay(t, 40) * (0.8 * std::sin(2 * kPi * 140 * t) + 0.25 * noise.Next());
         }},
        // A card slapping onto another: brighter and sharper.
        {"hit_on_card", 0.09,
         [](double t, double, Noise& noise) {
             return Attack(t) * Decay(t, 60) * (0.6 * std::sin(2 * kPi * 420 * t) + 0.4 * noise.Next());
         }},
        // A card being taken: a quick rising sweep.
        {"take_card", 0.16,
         [](double t, double length, Noise&) {
             const double frequency = 500 + 900 * t / length;
             return 0.45 * Attack(t) * Decay(t, 18) * std::sin(2 * kPi * frequency * t);
         }},
        // A button: a short tick.
        {"button_click", 0.04,
         [](double t, double, Noise&) {
             return 0.6 * Attack(t) * Decay(t, 120) * std::sin(2 * kPi * 1800 * t);
         }},
        // A popup opening: two rising notes.
        {"popup_open", 0.18,
         [](double t, double length, Noise&) {
             const double frequency = t < length / 2 ? 660 : 880;
             return 0.4 * Attack(t) * Decay(std::fmod(t, length / 2), 14) * std::sin(2 * kPi * frequency * t);
         }},
        // A popup closing: the same notes falling.
        {"popup_close", 0.18,
         [](double t, double length, Noise&) {
             const double frequency = t < length / 2 ? 880 : 660;
             return 0.4 * Attack(t) * Decay(std::fmod(t, length / 2), 14) * std::sin(2 * kPi * frequency * t);
         }},
    };
    return effects;
}

void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Wav(const std::vector<std::int16_t>& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, kRate, 4);
    PutLe(out, kRate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (std::int16_t sample : samples) PutLe(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const Effect& effect : Effects()) {
        Noise noise;
        const int count = static_cast<int>(effect.seconds * kRate);
        std::vector<std::int16_t> samples(count);
        for (int i = 0; i < count; ++i) {
            const double value =
                std::clamp(effect.sample(static_cast<double>(i) / kRate, effect.seconds, noise), -1.0, 1.0);
            samples[i] = static_cast<std::int16_t>(std::lround(value * 32767));
        }
        const std::filesystem::path path = folder / (std::string(effect.name) + ".wav");
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        const std::string bytes = Wav(samples);
        if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}

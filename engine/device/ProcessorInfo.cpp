/*
 * Answers processor queries from two cached values, each filled by a measurement on first read or
 * by a setter. An empty optional means "not measured yet", so a value set by hand beforehand skips
 * the measurement altogether.
 */
#include "engine/device/ProcessorInfo.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace engine {

namespace {

int MeasuredCount() {
    // `hardware_concurrency` may return 0 when the count is unknown.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int MeasuredFrequency() {
    // The frequency driver tells the top rate in kHz; without it, the rate the processor list shows.
    std::ifstream top("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long long kilohertz = 0;
    // From kHz to MHz: 3600000 gives 3600.
    if (top >> kilohertz && kilohertz > 0) return static_cast<int>(kilohertz / 1000);
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        // Matches at the start of the line only.
        if (line.rfind("cpu MHz", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) break;
        try {
            // The fraction is cut off: "2400.9" gives 2400. Text that is no number throws and ends
            // in 0.
            return std::max(0, static_cast<int>(std::stod(line.substr(colon + 1))));
        } catch (...) {
            break;
        }
    }
    return 0;
}

std::optional<int> s_count;
std::optional<int> s_frequency;

}  // namespace

int ProcessorInfo::processorCount() {
    if (!s_count) s_count = MeasuredCount();
    return *s_count;
}

int ProcessorInfo::processorFrequency() {
    if (!s_frequency) s_frequency = MeasuredFrequency();
    return *s_frequency;
}

void ProcessorInfo::SetProcessorCount(int count) {
    s_count = std::max(1, count);
}

void ProcessorInfo::SetProcessorFrequency(int megahertz) {
    s_frequency = std::max(0, megahertz);
}

void ProcessorInfo::Reset() {
    // Emptied rather than measured here; the next read measures again.
    s_count.reset();
    s_frequency.reset();
}

}  // namespace engine

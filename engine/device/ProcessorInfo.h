#pragma once
// Facts about the machine's processors: how many there are and their frequency, measured once from the
// system and settable by hand (tests, the command line). Main thread only.
namespace engine {

class ProcessorInfo {
public:
    // Logical processors; at least 1.
    static int processorCount();
    // The highest frequency of the first processor in MHz; 0 when the system does not tell it.
    static int processorFrequency();

    static void SetProcessorCount(int count);
    static void SetProcessorFrequency(int megahertz);
    // Back to the measured values.
    static void Reset();
};

}  // namespace engine

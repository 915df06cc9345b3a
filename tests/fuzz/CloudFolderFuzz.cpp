// The cloud folder's file text: the entries of a file that reads are values of their kinds under known
// rules, and they write a file that reads back the same entries with no damaged line.
#include "services/CloudFolder.h"
#include "tests/fuzz/FuzzInput.h"

using services::CloudFolder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    services::CloudEntries entries;
    int damaged = 0;
    if (!CloudFolder::Decode(fuzz::Text(data, size), entries, damaged)) return 0;
    fuzz::Check(damaged >= 0, "a count of damaged lines");
    for (const auto& [key, entry] : entries) {
        fuzz::Check(services::IsKnownKind(entry.kind) && services::IsKnownRule(entry.rule),
                    "known kind and rule");
        fuzz::Check(services::IsValidValue(entry.kind, entry.bytes), "a value of its kind");
    }
    const std::string text = CloudFolder::Encode(entries);
    services::CloudEntries again;
    int damagedAgain = 0;
    fuzz::Check(CloudFolder::Decode(text, again, damagedAgain), "the written file reads");
    fuzz::Check(damagedAgain == 0 && again == entries, "the file writes back the same entries");
    fuzz::Check(CloudFolder::Encode(again) == text, "the same file text");
    return 0;
}

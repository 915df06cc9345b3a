// The device's data set kept between runs and a cloud copy, both as cloud-file text (the input split at
// its first form feed): what the data set takes from either holds only values of their kinds, a second
// load of the same copy changes nothing, and an upload keeps every key of both sides.
#include <string_view>

#include "services/CloudDataSet.h"
#include "services/CloudFolder.h"
#include "tests/fuzz/FuzzInput.h"

using services::CloudDataSet;
using services::CloudEntries;
using services::CloudFolder;

namespace {

CloudEntries Entries(std::string_view text) {
    CloudEntries entries;
    int damaged = 0;
    if (!CloudFolder::Decode(text, entries, damaged)) entries.clear();
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text = fuzz::Text(data, size);
    const std::size_t split = text.find('\f');
    const CloudEntries kept = Entries(text.substr(0, split));
    const CloudEntries cloud =
        split == std::string_view::npos ? CloudEntries{} : Entries(text.substr(split + 1));

    CloudDataSet device([] { return std::int64_t{638000000000000000}; });
    device.Define("level", services::CloudKind::Int, services::MergeRule::Highest,
                  services::CloudCodec<std::int32_t>::Encode(1));
    device.Restore(kept);
    device.MergeCloud(cloud);
    const CloudEntries merged = device.Snapshot();
    for (const auto& [key, entry] : merged)
        fuzz::Check(services::IsValidValue(entry.kind, entry.bytes),
                    "the data set holds values of their kinds");
    fuzz::Check(device.MergeCloud(cloud).empty() && device.Snapshot() == merged,
                "a second load of the same copy changes nothing");

    CloudEntries upload = cloud;
    CloudDataSet::MergeUpload(upload, merged);
    for (const auto& [key, entry] : merged)
        fuzz::Check(upload.count(key) == 1, "an upload keeps the device's keys");
    for (const auto& [key, entry] : cloud)
        fuzz::Check(upload.count(key) == 1, "an upload keeps the cloud's keys");
    CloudEntries twice = upload;
    CloudDataSet::MergeUpload(twice, merged);
    fuzz::Check(twice == upload, "a second upload of the same data set changes nothing");
    return 0;
}

// The asset index (the index bundle's JSON): every entry it registers is a bundle entry of safe names,
// and no more entries are registered than the index holds.
#include <nlohmann/json.hpp>

#include "engine/content/ContentName.h"
#include "shell/content/ManagedAssetFromBundle.h"
#include "tests/fuzz/FuzzInput.h"

using Zendra::AssetManager;

// Gives the same text to the loader and to a separate parse, then holds the registered entries
// against that parse.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text(fuzz::Text(data, size));
    // The registry is static and carries over between inputs, so leftovers from the last one would
    // spoil the count.
    AssetManager::ManagedAsset::ClearManagedAssets();
    AssetManager::ManagedAssetFromBundle::LoadFromJson(text);
    // With exceptions off, broken JSON gives a discarded value that is not an object. The count is
    // then 0, so nothing may have been registered.
    const nlohmann::ordered_json index = nlohmann::ordered_json::parse(text, nullptr, false);
    const std::size_t entries = index.is_object() ? index.size() : 0;
    fuzz::Check(AssetManager::ManagedAsset::Count() <= entries, "no more entries than the index holds");
    if (!index.is_object()) return 0;
    for (const auto& item : index.items()) {
        const nlohmann::ordered_json& value = item.value();
        // The key is checked first because operator[] on a const object requires it to exist.
        if (!value.is_object() || !value.contains("managedName") || !value["managedName"].is_string())
            continue;
        const std::string name = value["managedName"].get<std::string>();
        // The loader may turn an entry down, so a missing name is no failure.
        if (!AssetManager::ManagedAsset::Contains(name)) continue;
        auto entry = std::dynamic_pointer_cast<AssetManager::ManagedAssetFromBundle>(
            AssetManager::ManagedAsset::GetManagedAsset(name));
        fuzz::Check(entry != nullptr, "a registered entry is a bundle entry");
        fuzz::Check(engine::ContentName::IsSafe(entry->bundleName()) &&
                        engine::ContentName::IsSafe(entry->assetPath()),
                    "a registered entry's names are safe");
    }
    AssetManager::ManagedAsset::ClearManagedAssets();
    return 0;
}

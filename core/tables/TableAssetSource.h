#pragma once
// Where table assets come from: the framework core cannot reach the named-asset registry above it, so
// the shell installs the two hooks here (load the bytes of a named asset, release it). Without them no
// table asset is found. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zendra {

class TableAssetSource {
public:
    using LoadHook = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& name)>;
    using UnloadHook = std::function<void(const std::string& name)>;

    static void Install(LoadHook load, UnloadHook unload) {
        s_load = std::move(load);
        s_unload = std::move(unload);
    }
    static void Uninstall() { Install(nullptr, nullptr); }
    static bool isInstalled() { return static_cast<bool>(s_load); }

    // The bytes of the asset `name`; none when it is not found or no source is installed.
    static std::optional<std::vector<std::uint8_t>> Load(const std::string& name) {
        if (!s_load) return std::nullopt;
        return s_load(name);
    }
    static void Unload(const std::string& name) {
        if (s_unload) s_unload(name);
    }

private:
    static inline LoadHook s_load;
    static inline UnloadHook s_unload;
};

}  // namespace Zendra

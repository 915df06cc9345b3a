#pragma once
// The engine's memory control: dropping every loaded asset that nothing references and forcing a full
// collection. This engine frees objects as they go, so both are requests that are only counted; the
// counts let callers and tests see when the framework asked for them.
namespace engine {

class MemoryControl {
public:
    static void UnloadUnusedAssets();
    static void CollectGarbage();

    static int unloadUnusedAssetsCount();
    static int collectGarbageCount();
    // Sets both counts back to 0.
    static void Reset();
};

}  // namespace engine

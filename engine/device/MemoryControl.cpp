/*
 * Counts the requests for unloading and collection in two plain integers and frees nothing itself.
 * The counters are not atomic, so calls from several threads need outside ordering.
 */
#include "engine/device/MemoryControl.h"

namespace engine {

namespace {
int s_unloadUnusedAssetsCount = 0;
int s_collectGarbageCount = 0;
}  // namespace

void MemoryControl::UnloadUnusedAssets() { ++s_unloadUnusedAssetsCount; }
void MemoryControl::CollectGarbage() { ++s_collectGarbageCount; }
int MemoryControl::unloadUnusedAssetsCount() { return s_unloadUnusedAssetsCount; }
int MemoryControl::collectGarbageCount() { return s_collectGarbageCount; }

void MemoryControl::Reset() {
    s_unloadUnusedAssetsCount = 0;
    s_collectGarbageCount = 0;
}

}  // namespace engine

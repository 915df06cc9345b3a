#pragma once
// Render layers by name: an entity's layer is a number in [0, 32); a scene names the layers it uses, and
// code above the engine asks for them by name (a camera's culling mask, a model shown on an interface
// layer). Layer 0 is "Default" from the start. Main thread only.
#include <array>
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
public:
    static constexpr int COUNT = 32;

    // The layer of that name; -1 for an empty or unknown name.
    static int NameToLayer(const std::string& name);
    // The name of that layer; "" for a layer without a name or outside [0, 32).
    static std::string LayerToName(int layer);
    // Names a layer (an empty name clears it); false, and nothing changed, for a layer outside
    // [0, 32) or a name another layer already has.
    static bool SetName(int layer, const std::string& name);
    // The mask with the bit of every named layer set; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    // Back to only "Default" (tests).
    static void Reset();

private:
    static std::array<std::string, COUNT>& names();
};

}  // namespace engine

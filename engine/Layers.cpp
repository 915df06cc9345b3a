#include "engine/Layers.h"

namespace engine {

std::array<std::string, Layers::COUNT>& Layers::names() {
    static std::array<std::string, COUNT> table{"Default"};
    return table;
}

int Layers::NameToLayer(const std::string& name) {
    if (name.empty()) return -1;
    const auto& table = names();
    for (int i = 0; i < COUNT; ++i)
        if (table[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= COUNT) return "";
    return names()[layer];
}

bool Layers::SetName(int layer, const std::string& name) {
    if (layer < 0 || layer >= COUNT) return false;
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) return false;
    names()[layer] = name;
    return true;
}

int Layers::GetMask(std::initializer_list<std::string> list) {
    unsigned mask = 0;
    for (const std::string& name : list)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

void Layers::Reset() {
    auto& table = names();
    table.fill("");
    table[0] = "Default";
}

}  // namespace engine

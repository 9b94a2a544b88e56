#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
// Layers 12, 18, 19 and 21 are used by number (previews, glass dirt); they carry no name.
const std::array<const char*, 32> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "AquariumItem", "BaseItem", "AquariumBackground", "PlayerItems", "", "", "", "",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return "";
    return kNames[layer];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

}  // namespace engine

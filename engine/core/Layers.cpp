/*
 * Keeps one process-wide table of layer names, filled with the engine's own names on first use.
 * Look-ups in both directions and SetLayerName share it, and a layer's number is its index in the
 * table.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::array<std::string, Layer::Count>& Names() {
    static std::array<std::string, Layer::Count> names = [] {
        std::array<std::string, Layer::Count> n;
        n[Layer::Default] = "Default";
        n[Layer::TransparentFX] = "TransparentFX";
        n[Layer::IgnoreRaycast] = "Ignore Raycast";
        n[Layer::Water] = "Water";
        n[Layer::UI] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them, layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < Layer::Count; ++i)
        if (name == names[static_cast<size_t>(i)]) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Layer::Count) return "";
    return Names()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name gives -1, for which Bit returns 0, so it adds nothing. "Water" and "UI" give
    // 16 | 32 = 48.
    for (auto n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= Layer::Count || name.empty()) {
        Log::Error(Str("Layer ", layer, " cannot be named '", name, "'"));
        return false;
    }
    std::string& slot = Names()[static_cast<size_t>(layer)];
    // Must come before the owner look-up, which would find this same layer and refuse the name.
    if (slot == name) return true;
    const int owner = NameToLayer(name);
    if (!slot.empty() || owner >= 0) {
        Log::Error(Str("Layer ", layer, " cannot be named '", name, "': ",
                       owner >= 0 ? Str("layer ", owner, " has that name") : Str("it is already '", slot, "'")));
        return false;
    }
    slot = std::string(name);
    return true;
}

}  // namespace engine

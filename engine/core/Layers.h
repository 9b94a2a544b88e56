#pragma once
// 32 numbered layers. A layer mask has bit i set for layer i. The engine names layers 0, 1, 2, 4 and 5
// (below); a game names the others it uses with SetLayerName, once, before it asks for them by name.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

namespace Layer {
constexpr int Count = 32;
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;  // "Ignore Raycast"
constexpr int Water = 4;
constexpr int UI = 5;
}  // namespace Layer

class LayerMask {
public:
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
    static constexpr uint32_t Nothing = 0u;
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name.
    static std::string LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Bit(int layer) { return (layer >= 0 && layer < Layer::Count) ? (1u << layer) : 0u; }
    // Names a layer the engine leaves unnamed. Refused, with an error line, for a layer out of range, an
    // empty name, a layer that already has another name, or a name another layer carries. Naming a
    // layer again with its own name is fine.
    static bool SetLayerName(int layer, std::string_view name);
};

}  // namespace engine

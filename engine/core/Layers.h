#pragma once
// 32 named layers. A layer mask has bit i set for layer i.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

namespace Layer {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int AquariumItem = 8;
constexpr int BaseItem = 9;
constexpr int AquariumBackground = 10;
constexpr int PlayerItems = 11;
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
    static constexpr uint32_t Bit(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }
};

}  // namespace engine

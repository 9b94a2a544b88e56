#pragma once
// The game's named layers, beside the engine's own ("Default", "TransparentFX", "Ignore Raycast",
// "Water", "UI"). Layers 12, 18, 19 and 21 are used by number (previews, restored items) and carry
// no name. Every file that uses these layers, by constant or by name, includes this header:
// including it names them with the engine before the game runs.
#include "engine/core/Layers.h"

namespace game {

namespace Layer {
inline constexpr int AquariumItem = 8;
inline constexpr int BaseItem = 9;
inline constexpr int AquariumBackground = 10;
inline constexpr int PlayerItems = 11;
// The dirt layers of the glass panes: only the cleaning rays look for them.
inline constexpr int GlassDirt = 13;
}  // namespace Layer

inline bool NameGameLayers() {
    return engine::LayerMask::SetLayerName(Layer::AquariumItem, "AquariumItem") &&
           engine::LayerMask::SetLayerName(Layer::BaseItem, "BaseItem") &&
           engine::LayerMask::SetLayerName(Layer::AquariumBackground, "AquariumBackground") &&
           engine::LayerMask::SetLayerName(Layer::PlayerItems, "PlayerItems") &&
           engine::LayerMask::SetLayerName(Layer::GlassDirt, "GlassDirt");
}

namespace detail {
// Initialised once per process, at start-up, wherever this header is included.
inline const bool kGameLayersNamed = NameGameLayers();
}  // namespace detail

}  // namespace game

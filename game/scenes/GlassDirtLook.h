#pragma once
// The dirt film of a glass pane, painted in code: an uneven green-brown haze of algae, thicker in
// blotches, along the soil and at the edges, with thin streaks running down from a pale lime line at
// the water surface, and only a faint dust above it. The alpha is the most dirt each spot can reach.
// Features are sized in metres, so every pane shows them at the same scale.
#include <cstdint>
#include <memory>

namespace engine {
class Texture2D;
}

namespace game {

class GlassDirtLook {
public:
    // Texture pixels per metre of pane, lowered so that the longer side stays within MaxSide.
    static constexpr float PixelsPerMetre = 1000.0f;
    static constexpr int MaxSide = 1024;

    // The texture size for a pane of that many metres.
    static void SizeFor(float widthMetres, float heightMetres, int& width, int& height);
    // waterLine: the water surface as a share of the pane's height (1 or more: no dry band).
    // The same arguments give the same picture; it is made once and shared.
    static std::shared_ptr<engine::Texture2D> For(float widthMetres, float heightMetres, float waterLine, uint32_t seed);
};

}  // namespace game

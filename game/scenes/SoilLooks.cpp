/*
 * Paints the grain textures for tank floors on the CPU and wraps each in a lit material. The first
 * call to All() runs SoilMaterial once per look, and that calls GrainTexture for the pixels. Later
 * calls return the same list, so tanks share these material pointers and the painting cost is paid
 * once.
 */
#include "game/scenes/SoilLooks.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "game/scenes/MeshBuilder.h"

namespace game {

namespace {

// Grains: fine value noise for sand, round pebbles on a Voronoi-like grid for gravel.
std::shared_ptr<engine::Texture2D> GrainTexture(engine::Color base, engine::Color dark, float pebbles, uint32_t seed) {
    const int size = 256;
    std::vector<engine::Color32> px(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const engine::Vector3 p(static_cast<float>(x), static_cast<float>(y), 0);
            // This value survives only when pebbles is 0, as for sand; the pebble branch
            // overwrites it.
            float t = 0.5f + 0.3f * ValueNoise3(p * 0.5f, seed) + 0.2f * ValueNoise3(p * 0.11f, seed + 1);
            if (pebbles > 0) {
                // Distance to the nearest pebble centre on a jittered grid: darker gaps between stones.
                const float cell = pebbles;
                const float cx = std::floor(x / cell), cy = std::floor(y / cell);
                float nearest = 1e9f, tone = 0.5f;
                // Jitter can bring a neighbouring cell's centre closer than the pixel's own, so
                // the 3 by 3 block is searched. Jitter and tone are hashed from the cell, so
                // pixels around one pebble agree on its centre and shade.
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const float gx = cx + static_cast<float>(dx), gy = cy + static_cast<float>(dy);
                        const engine::Vector3 g(std::fmod(gx + size, size / cell), std::fmod(gy + size, size / cell), 3);
                        const float jx = (gx + 0.5f + 0.4f * HashNoise3(g, seed + 2)) * cell;
                        const float jy = (gy + 0.5f + 0.4f * HashNoise3(g, seed + 3)) * cell;
                        const float d = std::hypot(static_cast<float>(x) - jx, static_cast<float>(y) - jy) / cell;
                        if (d < nearest) {
                            nearest = d;
                            tone = 0.5f + 0.5f * HashNoise3(g, seed + 4);
                        }
                    }
                }
                // Distance is in cells: up to 0.32 is full stone, from 0.57 full gap. At 0.42 rim
                // is 0.4, which scales the stone's tone by 0.74.
                const float rim = engine::Mathf::Clamp01((nearest - 0.32f) * 4.0f);
                t = (0.55f + 0.45f * tone) * (1.0f - 0.65f * rim) + 0.12f * ValueNoise3(p * 0.7f, seed);
            }
            px[static_cast<size_t>(y * size + x)] = engine::Color32(engine::Color::Lerp(dark, base, t));
        }
    }
    auto tex = engine::Texture2D::FromPixels(size, size, std::move(px));
    tex->SetWrapMode(engine::TextureWrapMode::Repeat);
    return tex;
}

engine::MaterialPtr SoilMaterial(const char* name, engine::Color base, engine::Color dark, float pebbles, uint32_t seed) {
    auto m = engine::Material::Create("Lit", name);
    auto tex = GrainTexture(base, dark, pebbles, seed);
    tex->SetName(name);
    m->SetMainTexture(tex);
    // Multiplies the mesh's own UVs: the soil slab repeats every 0.3 units, so grain repeats every
    // 0.1 across and 0.15 deep.
    m->SetMainTextureScale(engine::Vector2(3, 2));
    m->SetFloat("_ReceiveCaustics", 1.0f);
    m->SetFloat("_Glossiness", 0.12f);
    m->SetColor("_SpecularReflectivity", engine::Color(0.06f, 0.06f, 0.06f, 1));
    return m;
}

}  // namespace

const std::vector<engine::MaterialPtr>& SoilLooks::All() {
    // GrainTexture uses seed to seed + 4, so keep seeds at least 5 apart.
    static const std::vector<engine::MaterialPtr> all = {
        SoilMaterial("Sand", engine::Color(0.93f, 0.86f, 0.68f, 1), engine::Color(0.72f, 0.62f, 0.45f, 1), 0, 11),
        SoilMaterial("Gravel", engine::Color(0.78f, 0.73f, 0.66f, 1), engine::Color(0.38f, 0.34f, 0.30f, 1), 9, 23),
        SoilMaterial("DarkGravel", engine::Color(0.36f, 0.34f, 0.32f, 1), engine::Color(0.12f, 0.11f, 0.10f, 1), 8, 37),
    };
    return all;
}

}  // namespace game

/*
 * Holds the scene-wide ambient, fog, bloom and shadow values in a single Values object that V()
 * creates on first use. Setters write into it, some after limiting the number, and getters return
 * copies. RenderSystem::MakeView copies the ambient, fog and shadow values into a camera's view,
 * so a change made after that waits for the next view. The StaticReset callback puts the defaults
 * back when it runs.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Statics.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// The initialisers double as the reset state, because the callback in V() assigns a fresh
// Values{}.
struct Values {
    // A warm room: light from the ceiling and window, warm bounce from the wooden floor.
    Color sky{0.62f, 0.66f, 0.72f, 1};
    Color equator{0.52f, 0.49f, 0.46f, 1};
    Color ground{0.33f, 0.27f, 0.22f, 1};
    float intensity = 1.0f;
    float occlusion = 0.6f;
    Color fog{0.55f, 0.52f, 0.50f, 1};
    float fogDensity = 0.0f;
    float bloom = 0.0f;
    float bloomThreshold = 0.78f;
    Bounds shadowArea;
    float shadowStrength = 0.0f;
};
Values& V() {
    static Values v;
    static StaticReset reset([] { v = Values{}; });
    return v;
}
}  // namespace

Color RenderSettings::ambientSkyColor() { return V().sky; }
void RenderSettings::SetAmbientSkyColor(const Color& c) { V().sky = c; }
Color RenderSettings::ambientEquatorColor() { return V().equator; }
void RenderSettings::SetAmbientEquatorColor(const Color& c) { V().equator = c; }
Color RenderSettings::ambientGroundColor() { return V().ground; }
void RenderSettings::SetAmbientGroundColor(const Color& c) { V().ground = c; }
// Afterwards ambientLight() returns c, as it reads the equator colour; setting the equator alone
// later changes that answer too.
void RenderSettings::SetAmbientLight(const Color& c) { V().sky = V().equator = V().ground = c; }
float RenderSettings::ambientIntensity() { return V().intensity; }
void RenderSettings::SetAmbientIntensity(float v) { V().intensity = v; }
float RenderSettings::occlusionStrength() { return V().occlusion; }
void RenderSettings::SetOcclusionStrength(float v) { V().occlusion = Mathf::Clamp01(v); }
Color RenderSettings::fogColor() { return V().fog; }
void RenderSettings::SetFogColor(const Color& c) { V().fog = c; }
float RenderSettings::fogDensity() { return V().fogDensity; }
// A density of -0.2 is stored as 0, which means no fog.
void RenderSettings::SetFogDensity(float d) { V().fogDensity = d < 0 ? 0 : d; }
float RenderSettings::bloomIntensity() { return V().bloom; }
// 6 is stored as 4, and -1 as 0.
void RenderSettings::SetBloomIntensity(float v) { V().bloom = Mathf::Clamp(v, 0.0f, 4.0f); }
float RenderSettings::bloomThreshold() { return V().bloomThreshold; }
void RenderSettings::SetBloomThreshold(float v) { V().bloomThreshold = Mathf::Clamp(v, 0.0f, 1.0f); }
Bounds RenderSettings::shadowArea() { return V().shadowArea; }
void RenderSettings::SetShadowArea(const Bounds& area) { V().shadowArea = area; }
float RenderSettings::shadowStrength() { return V().shadowStrength; }
void RenderSettings::SetShadowStrength(float v) { V().shadowStrength = Mathf::Clamp01(v); }

}  // namespace engine

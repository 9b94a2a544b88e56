/*
 * Builds the fixed table of built-in shaders and keeps the global shader values. Lib() creates the
 * table on first use, from one add() call per shader with its queue, blend, cull and depth-write
 * state and default properties; Find, Default and All then read it. Globals() is a separate
 * property set that the SetGlobal methods write and a StaticReset callback clears. The table has
 * no such callback, so Shader pointers stay valid across a reset.
 */
#include "engine/render/Shader.h"

#include <memory>

#include "engine/core/Statics.h"

namespace engine {

namespace {

ShaderProperties LitDefaults() {
    ShaderProperties p;
    p.Set("_Color", Color::white());
    p.Set("_BaseColorMap", TextureSlot{});
    p.Set("_SpecularReflectivity", Color(0.18f, 0.18f, 0.18f, 1));
    p.Set("_Glossiness", 0.35f);
    p.Set("_Transparency", 1.0f);
    p.Set("_EmissionColor", Color(0, 0, 0, 1));
    // Caustics, tail bend and sway start at 0, so a plain material gets none of them until it
    // raises these.
    p.Set("_ReceiveCaustics", 0.0f);
    p.Set("_TailBend", 0.0f);
    p.Set("_SwayAmount", 0.0f);
    p.Set("_SwaySpeed", 1.2f);
    p.Set("_Occlusion", 1.0f);
    return p;
}

ShaderProperties GlassDefaults() {
    ShaderProperties p;
    p.Set("_Color", Color(0.78f, 0.95f, 0.97f, 0.9f));
    p.Set("_BaseColorMap", TextureSlot{});
    p.Set("_SpecularReflectivity", Color(0.6f, 0.6f, 0.6f, 1));
    p.Set("_Transparency", 1.0f);
    p.Set("_EdgeWidth", 0.02f);
    p.Set("_EdgeColor", Color(0.85f, 1.0f, 1.0f, 0.55f));
    return p;
}

ShaderProperties WaterDefaults() {
    ShaderProperties p;
    p.Set("_Color", Color(0.20f, 0.66f, 0.70f, 1));       // shallow
    p.Set("_DeepColor", Color(0.03f, 0.27f, 0.42f, 1));   // deep
    p.Set("_Density", 1.5f);                             // per world unit of water the view crosses
    p.Set("_DepthScale", 0.6f);                          // world units for the colour to reach deep
    p.Set("_Transparency", 1.0f);
    p.Set("_SurfaceGlow", 0.25f);
    p.Set("_LightShafts", 0.0f);                         // 0 none, 1 clear bands of light
    return p;
}

ShaderProperties WaterSurfaceDefaults() {
    ShaderProperties p;
    p.Set("_Color", Color(0.55f, 0.85f, 0.88f, 1));        // the water's tint seen through the surface
    p.Set("_EdgeColor", Color(0.92f, 1.0f, 1.0f, 0.8f));   // the bright line where it meets the glass
    p.Set("_EdgeWidth", 0.012f);                          // of the plane's uv
    p.Set("_RippleScale", 40.0f);                         // waves per world unit
    p.Set("_RippleStrength", 0.3f);
    p.Set("_Transparency", 1.0f);
    return p;
}

ShaderProperties UnlitDefaults() {
    ShaderProperties p;
    p.Set("_Color", Color::white());
    p.Set("_BaseColorMap", TextureSlot{});
    p.Set("_Transparency", 1.0f);
    return p;
}

ShaderProperties ParticleDefaults() {
    ShaderProperties p;
    p.Set("_Color", Color::white());
    p.Set("_BaseColorMap", TextureSlot{});
    p.Set("_ParticleStyle", 0.0f);  // 0 soft dot, 1 bubble, 2 flake
    p.Set("_Transparency", 1.0f);
    return p;
}

// owned keeps the shaders alive and all lists them in the same order. Each shader sits in its own
// allocation, so the pointers in all survive when owned grows.
struct Library {
    std::vector<std::unique_ptr<Shader>> owned;
    std::vector<const Shader*> all;
    Library() {
        auto add = [this](std::string n, ShaderProgram prog, int q, BlendMode b, CullMode c, bool zw,
                          ShaderProperties d) {
            owned.push_back(std::make_unique<Shader>(std::move(n), prog, q, b, c, zw, std::move(d)));
            all.push_back(owned.back().get());
        };
        // Must stay first: Default() returns the front of all.
        add("Lit", ShaderProgram::Lit, RenderQueue::Geometry, BlendMode::Opaque, CullMode::Back, true, LitDefaults());
        // No depth writes, so a see-through surface doesn't hide what is drawn behind it later.
        add("Lit/Transparent", ShaderProgram::Lit, RenderQueue::Transparent, BlendMode::AlphaBlend, CullMode::Back,
            false, LitDefaults());
        add("Lit/DoubleSided", ShaderProgram::Lit, RenderQueue::Geometry, BlendMode::Opaque, CullMode::Off, true,
            LitDefaults());
        add("Glass", ShaderProgram::Glass, RenderQueue::Transparent, BlendMode::AlphaBlend, CullMode::Back, false,
            GlassDefaults());
        // Queue 2990, then 2995 for the surface and 3000 for glass. CollectDraws compares queues
        // before distance, so with these queues water is drawn before glass from any camera
        // position. Culling front faces leaves the far sides of the box, which still show when the
        // camera is inside it.
        add("Water", ShaderProgram::Water, RenderQueue::Transparent - 10, BlendMode::AlphaBlend, CullMode::Front,
            false, WaterDefaults());
        // Culling is off because the plane is looked at from above and from below.
        add("Water/Surface", ShaderProgram::WaterSurface, RenderQueue::Transparent - 5, BlendMode::AlphaBlend,
            CullMode::Off, false, WaterSurfaceDefaults());
        add("Unlit", ShaderProgram::Unlit, RenderQueue::Geometry, BlendMode::Opaque, CullMode::Back, true,
            UnlitDefaults());
        // Unlike the opaque variant this culls nothing, so a flat picture shows from both sides.
        add("Unlit/Transparent", ShaderProgram::Unlit, RenderQueue::Transparent, BlendMode::AlphaBlend, CullMode::Off,
            false, UnlitDefaults());
        add("Particles", ShaderProgram::Particles, RenderQueue::Transparent, BlendMode::AlphaBlend, CullMode::Off,
            false, ParticleDefaults());
        add("Particles/Additive", ShaderProgram::Particles, RenderQueue::Transparent, BlendMode::Additive,
            CullMode::Off, false, ParticleDefaults());
    }
};

Library& Lib() {
    static Library lib;
    return lib;
}

ShaderProperties& Globals() {
    static ShaderProperties g;
    static StaticReset reset([] { g.Clear(); });
    return g;
}

}  // namespace

Shader::Shader(std::string name, ShaderProgram program, int queue, BlendMode blend, CullMode cull, bool zWrite,
               ShaderProperties defaults)
    : name_(std::move(name)), program_(program), queue_(queue), blend_(blend), cull_(cull), zWrite_(zWrite),
      defaults_(std::move(defaults)) {}

// A linear search with an exact, case-sensitive comparison: "lit" does not match "Lit" and gives
// nullptr.
const Shader* Shader::Find(std::string_view name) {
    for (const Shader* s : Lib().all)
        if (s->name() == name) return s;
    return nullptr;
}

const Shader* Shader::Default() { return Lib().all.front(); }
const std::vector<const Shader*>& Shader::All() { return Lib().all; }

// The value stays until it is set again or the reset callback clears it; RenderSystem::Render
// overwrites "_Time" each frame.
void Shader::SetGlobalFloat(std::string_view name, float v) { Globals().Set(name, v); }
void Shader::SetGlobalColor(std::string_view name, const Color& c) { Globals().Set(name, c); }
void Shader::SetGlobalVector(std::string_view name, const Vector4& v) { Globals().Set(name, v); }
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> t) {
    Globals().Set(name, TextureSlot{std::move(t)});
}
// f starts at 0 and the found flag is dropped, so callers can't tell an unset name from one set to
// 0.
float Shader::GetGlobalFloat(std::string_view name) {
    float f = 0;
    Globals().TryGetFloat(name, f);
    return f;
}
Color Shader::GetGlobalColor(std::string_view name) {
    Color c;
    Globals().TryGetColor(name, c);
    return c;
}
Vector4 Shader::GetGlobalVector(std::string_view name) {
    Vector4 v;
    Globals().TryGetVector(name, v);
    return v;
}
const ShaderProperties& Shader::globals() { return Globals(); }

}  // namespace engine

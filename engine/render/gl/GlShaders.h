#pragma once
// GLSL 3.30 sources of the built-in programs. Every uniform whose name starts with '_' is a material
// value, bound by name from the property block, the material, then the global values.
namespace engine::gl {

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

const ShaderSource& LitSource();
const ShaderSource& GlassSource();
const ShaderSource& WaterSource();
const ShaderSource& WaterSurfaceSource();
// Full-screen passes of the glow: bright parts at a quarter size, a separable blur, the sum.
const ShaderSource& BloomBrightSource();
const ShaderSource& BloomBlurSource();
const ShaderSource& BloomComposeSource();
const ShaderSource& UnlitSource();
const ShaderSource& ParticleSource();
const ShaderSource& OutlineSource();
const ShaderSource& ShadowSource();
// Depth only, from the main light: the lit program's vertices (bends and sway included).
const ShaderSource& ShadowDepthSource();
const ShaderSource& UiSource();

}  // namespace engine::gl

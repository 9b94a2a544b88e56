#pragma once
// The built-in shaders. A material picks one by name; each names the GPU program the backend runs,
// its render state and default render queue, and the properties it reads with their defaults.
//
//   "Lit"               opaque; one directional light + hemisphere ambient, soft specular, a gentle
//                       occlusion towards the ground; optional caustics ("_ReceiveCaustics" 1) and
//                       vertex bending ("_TailBend" for fish tails, "_SwayAmount" for plants).
//   "Lit/Transparent"   the same, alpha blended ("_Color".a * "_Transparency"), no depth writes.
//   "Glass"             thin tinted glass: faint cyan "_Color" (its alpha is the tint strength),
//                       bright edges, a fresnel reflection scaled by "_SpecularReflectivity" that
//                       fades where the view goes straight through.
//   "Water"             a water volume (draw it with a box): blue-green, deepening with depth and with
//                       the distance the view travels through it; "_LightShafts" adds slanting
//                       bands of light from the surface.
//   "Water/Surface"     the water's surface (draw it with a plane, seen from both sides): gentle moving
//                       ripples; from above a fresnel reflection of the room over the water's tint,
//                       from below a bright rippled sheet; a bright "_EdgeColor" rim where it meets
//                       the glass ("_EdgeWidth" of the plane's uv).
//   "Unlit", "Unlit/Transparent"   texture * colour, no lighting (pictures, dirt layers, icons).
//   "Particles", "Particles/Additive"   camera-facing soft billboards (used by ParticleSystem).
//
// Global values (SetGlobal*) are read by every shader after the material and the property block:
// "_CausticsStrength" (0 = off), "_CausticsScale", "_CausticsSpeed", "_CausticsColor",
// "_WaterLevel" (world y of the water surface; caustics only below it), "_Current" (xz the way the
// water flows, w its strength: swaying plants lean downstream). The renderer sets "_Time".
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ShaderProperties.h"

namespace engine {

enum class ShaderProgram { Lit, Glass, Water, WaterSurface, Unlit, Particles };
enum class BlendMode { Opaque, AlphaBlend, Additive };
enum class CullMode { Back, Front, Off };

namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int GeometryLast = 2500;  // queues up to here draw in the opaque pass
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Shader {
public:
    // nullptr for an unknown name (the caller decides what to fall back to).
    static const Shader* Find(std::string_view name);
    static const Shader* Default();  // "Lit"
    static const std::vector<const Shader*>& All();

    const std::string& name() const { return name_; }
    ShaderProgram program() const { return program_; }
    int renderQueue() const { return queue_; }
    BlendMode blend() const { return blend_; }
    CullMode cull() const { return cull_; }
    bool zWrite() const { return zWrite_; }
    const ShaderProperties& defaults() const { return defaults_; }

    // Process-wide values every shader can read (reset between tests).
    static void SetGlobalFloat(std::string_view name, float v);
    static void SetGlobalColor(std::string_view name, const Color& c);
    static void SetGlobalVector(std::string_view name, const Vector4& v);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> t);
    static float GetGlobalFloat(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static const ShaderProperties& globals();

    static int PropertyToID(std::string_view name) { return ShaderProperties::PropertyToID(name); }

    Shader(std::string name, ShaderProgram program, int queue, BlendMode blend, CullMode cull, bool zWrite,
           ShaderProperties defaults);

private:
    std::string name_;
    ShaderProgram program_;
    int queue_;
    BlendMode blend_;
    CullMode cull_;
    bool zWrite_;
    ShaderProperties defaults_;
};

}  // namespace engine

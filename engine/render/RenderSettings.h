#pragma once
// Scene-wide lighting values (reset between tests): a three-colour ambient (sky from above, equator
// at the horizon, ground from below) that gives the soft room light without shadow maps, and the
// occlusion strength used for the gentle darkening towards the ground.
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"

namespace engine {

class RenderSettings {
public:
    static Color ambientSkyColor();
    static void SetAmbientSkyColor(const Color& c);
    static Color ambientEquatorColor();
    static void SetAmbientEquatorColor(const Color& c);
    static Color ambientGroundColor();
    static void SetAmbientGroundColor(const Color& c);
    // A flat ambient: all three colours at once.
    static Color ambientLight() { return ambientEquatorColor(); }
    static void SetAmbientLight(const Color& c);
    static float ambientIntensity();
    static void SetAmbientIntensity(float v);
    // 0..1: how much surfaces facing down and surfaces near the contact patches darken.
    static float occlusionStrength();
    static void SetOcclusionStrength(float v);
    // Colour far surfaces fade towards (the room's air); density 0 turns it off.
    static Color fogColor();
    static void SetFogColor(const Color& c);
    static float fogDensity();
    static void SetFogDensity(float d);
    // A soft glow around the brightest parts of the 3D picture (water highlights, the glass's edges),
    // added before the interface is drawn: the part of each pixel's brightness above `threshold`
    // (0..1), blurred, times `intensity` (0 turns it off; backends without pixels ignore it).
    static float bloomIntensity();
    static void SetBloomIntensity(float v);
    static float bloomThreshold();
    static void SetBloomThreshold(float v);
    // Shadows of the main directional light: a shadow map over the world box `shadowArea`, darkening
    // the light that reaches lit surfaces by up to `shadowStrength` (0..1; 0 turns it off, as does an
    // empty box). Only what lies inside the box receives shadows, so a scene names the small part of
    // the world its camera looks at (the map's detail spreads over the whole box). Backends without
    // pixels ignore it.
    static Bounds shadowArea();
    static void SetShadowArea(const Bounds& area);
    static float shadowStrength();
    static void SetShadowStrength(float v);
};

}  // namespace engine

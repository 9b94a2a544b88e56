/*
 * Holds the GLSL 3.30 text of the renderer's programs and hands it out as named pairs of vertex
 * and fragment source. The two macros are string literals, so the compiler joins them to the raw
 * strings that follow, and each accessor wraps the finished text in a function-local static that
 * is built on its first call. Some vertex stages serve several programs: the lit one also draws
 * shadow depth, the glass one also the water surface, and one full-screen triangle all three bloom
 * steps. A renamed output or uniform therefore has to change in every program that shares it and
 * in the code that sets it.
 */
#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

namespace {

// Attributes: 0 position, 1 normal, 2 uv, 3 uv2 (x: bend weight), 4 colour.
#define AQ_VERTEX_INPUTS                      \
    "#version 330 core\n"                     \
    "layout(location = 0) in vec3 aPos;\n"    \
    "layout(location = 1) in vec3 aNormal;\n" \
    "layout(location = 2) in vec2 aUv;\n"     \
    "layout(location = 3) in vec2 aUv2;\n"    \
    "layout(location = 4) in vec4 aColor;\n"  \
    "uniform mat4 uModel;\n"                  \
    "uniform mat4 uView;\n"                   \
    "uniform mat4 uProj;\n"                   \
    "uniform mat3 uNormalMatrix;\n"           \
    "uniform float uTime;\n"

// Lighting shared by the lit and glass programs: a wrapped directional term, a three-colour
// hemisphere ambient and gentle occlusion for surfaces that face down. ToneMap rolls bright colours
// off towards 0.98 by their brightest channel, so lit sand keeps its colour instead of clipping to
// white or yellow; only far over-bright highlights (sun glints) bleach towards white.
#define AQ_LIGHTING                                                                      \
    "uniform vec3 uCameraPos;\n"                                                         \
    "uniform vec3 uLightDir;\n"                                                          \
    "uniform vec3 uLightColor;\n"                                                        \
    "uniform vec3 uAmbientSky;\n"                                                        \
    "uniform vec3 uAmbientEquator;\n"                                                    \
    "uniform vec3 uAmbientGround;\n"                                                     \
    "uniform float uOcclusion;\n"                                                        \
    "uniform vec3 uFogColor;\n"                                                          \
    "uniform float uFogDensity;\n"                                                       \
    "vec3 Ambient(vec3 n) {\n"                                                           \
    "    float up = n.y;\n"                                                              \
    "    return up >= 0.0 ? mix(uAmbientEquator, uAmbientSky, up)\n"                     \
    "                     : mix(uAmbientEquator, uAmbientGround, -up);\n"                \
    "}\n"                                                                                \
    "vec3 ToneMap(vec3 c) {\n"                                                           \
    "    float m = max(max(c.r, c.g), c.b);\n"                                              \
    "    if (m <= 0.72) return c;\n"                                                        \
    "    float k = 0.72 + 0.26 * (1.0 - exp(-(m - 0.72) / 0.26));\n"                        \
    "    return c * (k / m) + vec3(max(m - 1.6, 0.0) * 0.08);\n"                            \
    "}\n"                                                                                \
    "vec3 Fog(vec3 c, vec3 worldPos) {\n"                                                \
    "    if (uFogDensity <= 0.0) return c;\n"                                            \
    "    float d = length(worldPos - uCameraPos);\n"                                     \
    "    return mix(uFogColor, c, exp(-d * uFogDensity));\n"                             \
    "}\n"

// Fins, turn and tail move the vertex in object space; sway and current move it in world space, so
// they ignore the model's rotation. The bends change only x or y, so each reads the original p.z.
// With _TurnBend 1 at z 0.5, k is 0.55: x shifts by 0.1375 and the normal turns by atan(0.55),
// about 29 degrees. The 0.46 in the tail's slope is the length along z over which the weight goes
// from 0 to 1; a mesh weighted differently gets wrongly tilted normals. A _SwayAmount of 0 also
// switches off the current, and the model's position offsets the phase.
const char* kLitVertex = AQ_VERTEX_INPUTS R"(
uniform float _TailBend;
uniform float _FinBeat;   // the swim beat a quarter period after _TailBend
uniform float _TurnBend;  // -1..1: how hard a fish turns, positive to its right (+x)
uniform float _SwayAmount;
uniform float _SwaySpeed;
uniform vec4 _Current;  // xz: the way the water flows, w: its strength (0 still water)
uniform vec4 _BaseColorMap_ST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 p = aPos;
    vec3 n = aNormal;
    float w = aUv2.x;
    float fin = aUv2.y;
    if (fin > 0.0) {
        // Tail, dorsal and anal fins ripple sideways in a wave running back along them.
        p.x += 0.03 * fin * (_TailBend * cos(p.z * 9.0) + _FinBeat * sin(p.z * 9.0));
    } else if (fin < 0.0) {
        // Pectorals beat up and down, a quarter beat after the tail.
        p.y += 0.04 * fin * _FinBeat;
    }
    if (_TurnBend != 0.0) {
        // In a turn the body curves round it: head and tail towards the inside, normals with the slope.
        float k = 0.55 * _TurnBend;
        p.x += k * p.z * p.z;
        float a = atan(2.0 * k * p.z);
        float c = cos(a), s = sin(a);
        n = vec3(n.x * c + n.z * s, n.y, -n.x * s + n.z * c);
    }
    if (_TailBend != 0.0 && w > 0.0) {
        // The tail swings sideways with the square of its weight; the normals turn with the slope.
        float k = 0.22 * _TailBend;
        p.x += k * w * w;
        float a = atan(-2.0 * k * w / 0.46);
        float c = cos(a), s = sin(a);
        n = vec3(n.x * c + n.z * s, n.y, -n.x * s + n.z * c);
    }
    vec4 world = uModel * vec4(p, 1.0);
    if (_SwayAmount != 0.0 && w > 0.0) {
        float phase = dot(uModel[3].xyz, vec3(3.1, 1.7, 2.3));
        float t = uTime * _SwaySpeed + phase;
        world.xz += vec2(sin(t + aPos.y * 3.0), 0.5 * cos(t * 0.73 + aPos.y * 2.0)) * (_SwayAmount * w * w);
        // The water's current leans the tips downstream, pulsing a little.
        world.xz += _Current.xz * (_Current.w * _SwayAmount * w * w * (2.0 + 0.6 * sin(t * 0.6)));
    }
    vWorldPos = world.xyz;
    vNormal = normalize(uNormalMatrix * n);
    vUv = aUv * _BaseColorMap_ST.xy + _BaseColorMap_ST.zw;
    vColor = aColor;
    gl_Position = uProj * uView * world;
}
)";

// Back faces get a flipped normal before any lighting, so thin sheets are lit on both sides.
// uLightDir points towards the light and must arrive with unit length. Diffuse reaches 0 at ndl
// -0.3, and at ndl 0 it is (0.3/1.3) squared, about 0.05. The shadow position is not divided by w,
// so uShadowMatrix has to be affine; with half the taps lit and strength 0.8 the result is 0.6.
// Cell points stay within 0.08..0.92 of their own cell, which lets CellEdge look at just the 3x3
// neighbours. Fog comes before ToneMap, so the fog colour is tone-mapped too.
const char* kLitFragment = "#version 330 core\n" AQ_LIGHTING R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform float uTime;
uniform float uBlend;
uniform sampler2D _BaseColorMap;
uniform vec4 _Color;
uniform vec4 _SpecularReflectivity;
uniform float _Glossiness;
uniform float _Transparency;
uniform float _Sheen;  // a fish's scales: a faint shimmer at grazing angles that shifts hue as it moves
uniform vec4 _EmissionColor;
uniform float _ReceiveCaustics;
uniform float _Occlusion;
uniform float _CausticsStrength;
uniform float _CausticsScale;
uniform float _CausticsSpeed;
uniform vec4 _CausticsColor;
uniform float _WaterLevel;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;    // world to shadow-map coordinates (xy) and depth (z), all 0..1
uniform float uShadowStrength; // 0: no shadow map this view
uniform float uShadowTexel;    // one shadow-map texel in world units

// How much of the main light reaches this point (1 lit .. 0 in shadow): twelve filtered taps on a
// disc about five texels across, so edges are soft; points outside the map are lit.
float LightReaching(vec3 worldPos, vec3 n) {
    if (uShadowStrength <= 0.0) return 1.0;
    // Pushed off the surface along its normal: no speckled self-shadowing on surfaces facing the light.
    vec4 s = uShadowMatrix * vec4(worldPos + n * (uShadowTexel * 2.0), 1.0);
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    const vec2 taps[12] = vec2[12](vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457),
        vec2(-0.203, 0.621), vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
        vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    for (int i = 0; i < 12; ++i) sum += texture(uShadowMap, vec3(s.xy + taps[i] * texel * 2.5, s.z));
    return mix(1.0, sum / 12.0, uShadowStrength);
}

// Caustics: the bright net sunlight makes through a moving surface. The net is the edges of two
// drifting cell patterns (distance to the second-nearest minus the nearest cell point), slightly
// warped so the lines wiggle.
vec2 Hash2(vec2 p) {
    p = vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)));
    return fract(sin(p) * 43758.5453);
}
float CellEdge(vec2 p, float t) {
    vec2 g = floor(p), f = fract(p);
    float d1 = 8.0, d2 = 8.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            vec2 o = vec2(float(x), float(y));
            vec2 h = Hash2(g + o);
            vec2 q = o + 0.5 + 0.42 * sin(t + 6.2831 * h) - f;
            float d = dot(q, q);
            if (d < d1) { d2 = d1; d1 = d; } else if (d < d2) { d2 = d; }
        }
    return sqrt(d2) - sqrt(d1);
}
float Caustics(vec2 p, float t) {
    p += 0.25 * sin(p.yx * 1.7 + vec2(t * 0.6, t * 0.45));
    float a = CellEdge(p, t * 0.8);
    float b = CellEdge(p * 1.55 + vec2(3.1, 7.7), t * 1.1 + 1.7);
    float la = exp(-a * 10.0), lb = exp(-b * 12.0);
    return la * 0.55 + lb * 0.4 + la * lb * 1.3;
}

void main() {
    vec4 base = texture(_BaseColorMap, vUv) * _Color * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
    float ndl = dot(n, uLightDir);
    float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    diffuse *= diffuse;
    float occlusion = mix(1.0, 0.62 + 0.38 * (n.y * 0.5 + 0.5), uOcclusion) * _Occlusion;
    vec3 h = normalize(uLightDir + v);
    float power = mix(6.0, 80.0, clamp(_Glossiness, 0.0, 1.0));
    float spec = pow(max(dot(n, h), 0.0), power) * (power + 8.0) / 40.0 * smoothstep(0.0, 0.25, ndl);
    // A soft rim from the room behind keeps dark sides from going flat.
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * 0.12;
    float lit = LightReaching(vWorldPos, n);
    vec3 color = base.rgb * (Ambient(n) * occlusion * (0.88 + 0.12 * lit) + uLightColor * diffuse * lit)
               + _SpecularReflectivity.rgb * spec * uLightColor * lit
               + Ambient(n) * rim * occlusion;
    if (_ReceiveCaustics > 0.5 && _CausticsStrength > 0.0 && vWorldPos.y < _WaterLevel) {
        float scale = _CausticsScale > 0.0 ? _CausticsScale : 6.0;
        float speed = _CausticsSpeed > 0.0 ? _CausticsSpeed : 1.0;
        vec3 tint = _CausticsColor.a > 0.0 ? _CausticsColor.rgb : vec3(0.85, 1.0, 0.95);
        float c = Caustics(vWorldPos.xz * scale, uTime * speed);
        float facing = 0.25 + 0.75 * clamp(n.y, 0.0, 1.0);
        color += base.rgb * tint * c * _CausticsStrength * facing * (0.3 + 0.7 * lit);
    }
    if (_Sheen > 0.0) {
        float grazing = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 2.0);
        float shift = 0.5 + 0.5 * sin(dot(vWorldPos, vec3(140.0, 90.0, 60.0)) + dot(n, vec3(3.0, 2.0, 1.0)));
        vec3 hue = mix(vec3(0.55, 0.85, 1.0), vec3(1.0, 0.88, 0.7), shift);
        color += hue * (Ambient(n) + uLightColor * (0.5 * lit)) * (_Sheen * 0.4 * grazing * (0.6 + 0.4 * n.y));
    }
    color += _EmissionColor.rgb;
    color = ToneMap(Fog(color, vWorldPos));
    float alpha = uBlend > 0.5 ? base.a * _Transparency : 1.0;
    fragColor = vec4(color, alpha);
}
)";

// Applies no bending, so the mesh stays rigid. Both the glass and the water surface fragment
// stages read vWorldPos and vUv from here; changing the name or type of either breaks the link of
// both programs. vUv passes through without tiling because those stages measure the distance to
// the pane's border in it and expect 0..1 across the pane.
const char* kGlassVertex = AQ_VERTEX_INPUTS R"(
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vUv = aUv;
    gl_Position = uProj * uView * world;
}
)";

// The normal is turned towards the viewer rather than by face winding, so a pane looks the same
// from either side. With strength 1, no edge and no highlight, a face-on view has refl 0.04 and
// alpha 0.10 + 0.036, about 0.14 of _Color.a, while a grazing view reaches 1.0. The reflected room
// replaces the tint completely once refl passes 0.625. The edge is the distance to the nearest uv
// border; the 1e-4 floor is there because smoothstep is undefined when its two limits are equal.
// Texture alpha and _Transparency scale the result last, highlights included.
const char* kGlassFragment = "#version 330 core\n" AQ_LIGHTING R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D _BaseColorMap;
uniform vec4 _Color;
uniform vec4 _SpecularReflectivity;
uniform float _Transparency;
uniform float _EdgeWidth;
uniform vec4 _EdgeColor;

void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorldPos);
    if (dot(n, v) < 0.0) n = -n;
    float ndv = clamp(dot(n, v), 0.0, 1.0);
    // Schlick's fresnel from glass's 4% at normal incidence: clear face-on, mirror-like when grazing.
    float fresnel = 0.04 + 0.96 * pow(1.0 - ndv, 5.0);
    vec3 r = reflect(-v, n);
    // What the glass reflects: the room, brighter above, with soft bands like a window and lamps.
    vec3 room = mix(uAmbientGround, uAmbientSky, clamp(r.y * 0.5 + 0.5, 0.0, 1.0)) * 1.25;
    float bands = smoothstep(0.55, 0.9, sin(r.x * 2.2 + r.y * 1.4 + 0.7)) * 0.35;
    room += vec3(bands) * (0.6 + 0.4 * r.y);
    float strength = clamp(dot(_SpecularReflectivity.rgb, vec3(0.3333)), 0.0, 1.0);
    vec3 h = normalize(uLightDir + v);
    float spec = pow(max(dot(n, h), 0.0), 160.0) * 2.0;
    vec4 tex = texture(_BaseColorMap, vUv);
    vec3 tint = _Color.rgb * tex.rgb;
    vec2 e = min(vUv, 1.0 - vUv);
    float edge = 1.0 - smoothstep(0.0, max(_EdgeWidth, 1e-4), min(e.x, e.y));
    float refl = fresnel * strength;
    vec3 color = mix(tint * (Ambient(n) + uLightColor * 0.5), room, clamp(refl * 1.6, 0.0, 1.0));
    color = mix(color, _EdgeColor.rgb, edge * 0.8) + uLightColor * spec * strength;
    float alpha = _Color.a * (0.10 + 0.9 * refl) + edge * _EdgeColor.a * _Color.a + spec * strength * 0.6;
    fragColor = vec4(ToneMap(color), clamp(alpha * tex.a * _Transparency, 0.0, 1.0));
}
)";

// The object-space position lets the fragment stage cut the view ray against an axis-aligned box
// even when the model is rotated. vViewZ is compared with linearised scene depth, so uView must
// give positive z in front of the camera. With negative values the fragment stage would clamp to
// 1e-4, the quotient would become huge, and objects inside the water would no longer shorten the
// ray.
const char* kWaterVertex = AQ_VERTEX_INPUTS R"(
out vec3 vWorldPos;
out vec3 vObjPos;
out float vViewZ;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorldPos = world.xyz;
    vObjPos = aPos;
    vec4 view = uView * world;
    vViewZ = view.z;
    gl_Position = uProj * view;
}
)";

// Positions on the view ray are fractions t: 0 at the camera, 1 at this back face. The model
// matrix is affine, so t found in object space also holds in world space. If the ray enters at
// 0.5, a fish lies at 0.75 and the back face is 4 units away, the thickness is 0.25 * 4 = 1.
// tEnter is held at 0 for a camera inside the water. Something opaque in front of the box makes
// tEnd smaller than tEnter, so the fragment is discarded. The tiny constants in inv avoid dividing
// by zero on rays parallel to an axis.
const char* kWaterFragment = "#version 330 core\n" AQ_LIGHTING R"(
in vec3 vWorldPos;
in vec3 vObjPos;
in float vViewZ;
out vec4 fragColor;
uniform float uTime;
uniform vec3 uCameraObj;     // the camera in the volume's own space
uniform vec3 uBoundsMin;     // the volume's box in its own space
uniform vec3 uBoundsMax;
uniform float uTopY;         // world height of the water surface
uniform sampler2D uSceneDepth;
uniform vec2 uNearFar;
uniform float uHasDepth;
uniform vec4 _Color;
uniform vec4 _DeepColor;
uniform float _Density;
uniform float _DepthScale;
uniform float _Transparency;
uniform float _SurfaceGlow;
uniform float _LightShafts;

float LinearDepth(float d) {
    float z = d * 2.0 - 1.0;
    return 2.0 * uNearFar.x * uNearFar.y / (uNearFar.y + uNearFar.x - z * (uNearFar.y - uNearFar.x));
}

void main() {
    // This fragment is on a back face: where the view leaves the water. Find where it entered.
    vec3 rd = vObjPos - uCameraObj;
    vec3 inv = 1.0 / (abs(rd) + 1e-6) * sign(rd + 1e-9);
    vec3 t0 = (uBoundsMin - uCameraObj) * inv;
    vec3 t1 = (uBoundsMax - uCameraObj) * inv;
    vec3 tmin = min(t0, t1);
    float tEnter = max(max(max(tmin.x, tmin.y), tmin.z), 0.0);
    float tEnd = 1.0;
    if (uHasDepth > 0.5) {
        // Stop at whatever opaque thing is inside the water (a fish, a rock), not at the far glass.
        float scene = LinearDepth(texture(uSceneDepth, gl_FragCoord.xy / vec2(textureSize(uSceneDepth, 0))).r);
        tEnd = min(tEnd, scene / max(vViewZ, 1e-4));
    }
    float rayLength = distance(uCameraPos, vWorldPos);
    float thickness = max(tEnd - tEnter, 0.0) * rayLength;
    if (thickness <= 1e-5) discard;
    vec3 pIn = mix(uCameraPos, vWorldPos, tEnter);
    vec3 pOut = mix(uCameraPos, vWorldPos, tEnd);
    float depth = max(uTopY - 0.5 * (pIn.y + pOut.y), 0.0);
    float deep = 1.0 - exp(-depth / max(_DepthScale, 1e-3));
    vec3 col = mix(_Color.rgb, _DeepColor.rgb, deep);
    // Lit from above: bright near the surface, dimmer below.
    vec3 light = Ambient(vec3(0.0, 1.0, 0.0)) * 0.8 + uLightColor * (0.45 * (1.0 - 0.6 * deep));
    col *= light;
    // Shafts of light slanting down from the surface: brighter bands across the water the view passes
    // through, drifting slowly, fading with depth.
    if (_LightShafts > 0.0) {
        float shafts = 0.0;
        for (int i = 0; i < 4; ++i) {
            vec3 p = mix(pIn, pOut, (float(i) + 0.5) / 4.0);
            float below = max(uTopY - p.y, 0.0);
            float u = (p.x + 0.35 * p.z + 0.45 * below) * 16.0 + uTime * 0.12;
            float band = 0.5 + 0.5 * sin(u) * sin(u * 0.37 + 1.3);
            shafts += pow(band, 8.0) * exp(-below * 3.0);
        }
        col += uLightColor * (_LightShafts * shafts * 0.12);
    }
    // Looking in through the surface from above, or along just under it, it glows a little.
    float nearTop = exp(-max(uTopY - pIn.y, 0.0) * 25.0);
    col += vec3(0.6, 0.85, 0.9) * _SurfaceGlow * nearTop * (0.6 + 0.4 * sin(uTime * 0.7 + pIn.x * 9.0 + pIn.z * 7.0));
    float alpha = 1.0 - exp(-thickness * _Density * (1.0 + deep));
    alpha = clamp(alpha + nearTop * _SurfaceGlow * 0.3, 0.0, 0.92);
    fragColor = vec4(ToneMap(Fog(col, vWorldPos)), alpha * _Transparency);
}
)";

// The surface stays geometrically flat; the waves only tilt the normal, and a _RippleStrength of 0
// leaves it pointing straight up. The mesh's own normal is not used, so the surface has to lie
// horizontally. Each wave's slope is divided by its frequency factor, which keeps the short ones
// from dominating. Which side is seen is decided per fragment by comparing heights. Looking
// straight down gives fresnel 0.02 and alpha 0.16 + 0.014, about 0.17 without a highlight; from
// below, alpha runs from 0.45 to 0.75. The edge line uses max, so it can raise the alpha but not
// lower it.
const char* kWaterSurfaceFragment = "#version 330 core\n" AQ_LIGHTING R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform float uTime;
uniform vec4 _Color;
uniform vec4 _EdgeColor;
uniform float _EdgeWidth;
uniform float _RippleScale;
uniform float _RippleStrength;
uniform float _Transparency;

// Height slope of a few gentle travelling waves (different directions, lengths and speeds).
vec2 Slope(vec2 p, float t) {
    vec2 s = vec2(0.0);
    const vec3 waves[4] = vec3[4](vec3(1.0, 0.3, 1.0), vec3(-0.4, 1.0, 1.37), vec3(0.7, -0.8, 0.73), vec3(-0.9, -0.2, 1.9));
    for (int i = 0; i < 4; ++i) {
        vec2 d = normalize(waves[i].xy);
        float k = _RippleScale * waves[i].z;
        float phase = dot(d, p) * k + t * (1.1 + 0.4 * float(i));
        s += d * cos(phase) / waves[i].z;
    }
    return s * _RippleStrength * 0.25;
}

void main() {
    vec2 slope = Slope(vWorldPos.xz, uTime);
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 v = normalize(uCameraPos - vWorldPos);
    bool above = uCameraPos.y > vWorldPos.y;
    vec2 e = min(vUv, 1.0 - vUv);
    float edge = 1.0 - smoothstep(0.0, max(_EdgeWidth, 1e-4), min(e.x, e.y));
    vec3 color;
    float alpha;
    if (above) {
        float ndv = clamp(dot(n, v), 0.0, 1.0);
        float fresnel = 0.02 + 0.98 * pow(1.0 - ndv, 5.0);
        vec3 r = reflect(-v, n);
        vec3 room = mix(uAmbientGround, uAmbientSky, clamp(r.y * 0.5 + 0.5, 0.0, 1.0)) * 1.2;
        vec3 h = normalize(uLightDir + v);
        float spec = pow(max(dot(n, h), 0.0), 220.0) * 3.0;
        vec3 tint = _Color.rgb * (Ambient(vec3(0.0, 1.0, 0.0)) * 0.6 + uLightColor * 0.35);
        color = mix(tint, room, clamp(fresnel * 1.4, 0.0, 1.0)) + uLightColor * spec;
        alpha = 0.16 + 0.7 * fresnel + spec * 0.5;
    } else {
        // From under the water the surface is a bright silvery sheet, brightest where the waves face
        // the viewer.
        float sheen = pow(clamp(dot(-n, v) * 0.5 + 0.5, 0.0, 1.0), 6.0);
        float band = 0.5 + 0.5 * sin(dot(slope, vec2(40.0, 31.0)) * 6.0);
        color = mix(_Color.rgb * 0.9, vec3(0.95, 1.0, 1.0), 0.35 + 0.45 * sheen + 0.15 * band) *
                (Ambient(vec3(0.0, 1.0, 0.0)) + uLightColor * 0.5);
        alpha = 0.45 + 0.3 * sheen;
    }
    color = mix(color, _EdgeColor.rgb * (Ambient(vec3(0.0, 1.0, 0.0)) + uLightColor), edge * _EdgeColor.a);
    alpha = max(alpha, edge * _EdgeColor.a);
    fragColor = vec4(ToneMap(Fog(color, vWorldPos)), clamp(alpha, 0.0, 1.0) * _Transparency);
}
)";

// One triangle covering the screen; uv 0..1 over the view.
const char* kFullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The taps sit one source pixel diagonally from the centre. When the target is a quarter of the
// source's width and height, each tap falls on a corner shared by four pixels, so with linear
// filtering the four taps average all sixteen. The threshold is a ramp, not a cut: at 0.8, a luma
// of 0.9 gives 0.1 / 0.2 and keeps half the colour, while 0.7 gives black. The 1e-3 floor avoids a
// division by zero at threshold 1.
const char* kBloomBrightFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec2 uTexel;       // one source pixel
uniform float uThreshold;
void main() {
    // Four taps spread over the 4x4 source pixels this target pixel covers.
    vec3 c = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2(float(i & 1), float(i >> 1)) * 2.0 - 1.0;
        c += texture(uTexture, vUv + o * uTexel).rgb;
    }
    c *= 0.25;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    float over = max(luma - uThreshold, 0.0) / max(1.0 - uThreshold, 1e-3);
    fragColor = vec4(c * over, 1.0);
}
)";

// The weights add up to 0.227 + 2 * 0.387 = 1.001, so blurring spreads the glow without visibly
// changing its total brightness; keep that sum near 1 when altering them. One pass blurs along one
// direction only. Running it once with uTexel horizontal and once vertical on the first result
// gives a 9x9 blur for 18 samples per pixel instead of 81. Source and target must be different
// textures, since reading the texture being drawn into is undefined in OpenGL.
const char* kBloomBlurFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform vec2 uTexel;   // one pixel along the blur direction
void main() {
    const float w[5] = float[5](0.227, 0.195, 0.122, 0.054, 0.016);
    vec3 c = texture(uTexture, vUv).rgb * w[0];
    for (int i = 1; i < 5; ++i) {
        c += texture(uTexture, vUv + uTexel * float(i)).rgb * w[i];
        c += texture(uTexture, vUv - uTexel * float(i)).rgb * w[i];
    }
    fragColor = vec4(c, 1.0);
}
)";

// The output alpha is 1, so the glow is added at full strength whether the source blend factor is
// one or source alpha. With blending switched off, this pass would replace the picture with the
// glow. An intensity of 0 adds no colour.
const char* kBloomComposeFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTexture;   // the blurred glow
uniform float uIntensity;
void main() {
    // Added over the picture already in the target (additive blending).
    fragColor = vec4(texture(uTexture, vUv).rgb * uIntensity, 1.0);
}
)";

const char* kUnlitVertex = AQ_VERTEX_INPUTS R"(
uniform vec4 _BaseColorMap_ST;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv * _BaseColorMap_ST.xy + _BaseColorMap_ST.zw;
    vColor = aColor;
    gl_Position = uProj * uView * uModel * vec4(aPos, 1.0);
}
)";

// No light, fog or tone mapping is applied, so the product of texture, _Color and vertex colour
// reaches the target as it is. Unless uBlend is above 0.5 the alpha is written as 1, and the
// texture's alpha and _Transparency have no effect.
const char* kUnlitFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform float uBlend;
uniform sampler2D _BaseColorMap;
uniform vec4 _Color;
uniform float _Transparency;
void main() {
    vec4 c = texture(_BaseColorMap, vUv) * _Color * vColor;
    fragColor = vec4(c.rgb, uBlend > 0.5 ? c.a * _Transparency : 1.0);
}
)";

// The square is opened in view space, after the model matrix, so model rotation and scale move the
// centre but leave the particle's size alone. Corners are expected at -1 and 1: with size 0.1 and
// no turn, corner (1, 1) moves by 0.05 in x and y, giving a square 0.1 wide. All four vertices
// need the same position, size and angle, or the square is skewed.
const char* kParticleVertex = AQ_VERTEX_INPUTS R"(
out vec2 vCorner;
out vec4 vColor;
out vec2 vUvTex;
void main() {
    // Each particle is four vertices at its centre; the corner (uv) and size (uv2.x) open them into a
    // square facing the camera, turned by uv2.y.
    vec4 centre = uView * uModel * vec4(aPos, 1.0);
    float c = cos(aUv2.y), s = sin(aUv2.y);
    vec2 off = vec2(c * aUv.x - s * aUv.y, s * aUv.x + c * aUv.y) * (aUv2.x * 0.5);
    centre.xy += off;
    vCorner = aUv;
    vUvTex = aUv * 0.5 + 0.5;
    vColor = aColor;
    gl_Position = uProj * centre;
}
)";

// A texture takes precedence over _ParticleStyle. The style is a number sent as a float, so it is
// compared at 0.5 and 1.5: 0 is a soft dot, 1 a bubble, 2 a flake. The dot's falloff is squared,
// so at r 0.625 the smoothstep gives 0.5 and the alpha factor is 0.25. The square's corners lie at
// r 1.41, where dot and bubble have already faded to nothing. The discard tests alpha before
// _Transparency, so fading a whole system does not make its faint pixels vanish early.
const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in vec2 vUvTex;
out vec4 fragColor;
uniform float uHasTexture;
uniform sampler2D _BaseColorMap;
uniform vec4 _Color;
uniform float _ParticleStyle;
uniform float _Transparency;
void main() {
    vec4 tint = vColor * _Color;
    float r = length(vCorner);
    vec4 c;
    if (uHasTexture > 0.5) {
        c = texture(_BaseColorMap, vUvTex) * tint;
    } else if (_ParticleStyle > 1.5) {
        // A flake: an uneven sliver, lighter on one side.
        float d = max(abs(vCorner.x) * 0.75 + abs(vCorner.y) * 0.45, abs(vCorner.y) * 1.15);
        float a = 1.0 - smoothstep(0.72, 0.95, d);
        c = vec4(tint.rgb * (0.8 + 0.35 * vCorner.x), tint.a * a);
    } else if (_ParticleStyle > 0.5) {
        // A bubble: a thin bright rim, a clear middle and a highlight towards the light.
        float rim = smoothstep(0.62, 0.9, r) * (1.0 - smoothstep(0.9, 1.0, r));
        float body = (1.0 - smoothstep(0.85, 1.0, r)) * 0.12;
        float spot = 1.0 - smoothstep(0.0, 0.28, length(vCorner - vec2(-0.35, 0.38)));
        float a = clamp(rim * 0.85 + body + spot * 0.9, 0.0, 1.0);
        c = vec4(mix(tint.rgb, vec3(1.0), spot * 0.8 + rim * 0.3), tint.a * a);
    } else {
        float a = 1.0 - smoothstep(0.25, 1.0, r);
        c = vec4(tint.rgb, tint.a * a * a);
    }
    if (c.a < 0.003) discard;
    fragColor = vec4(c.rgb, c.a * _Transparency);
}
)";

const char* kOutlineVertex = AQ_VERTEX_INPUTS R"(
uniform vec2 uViewportSize;
uniform float uOutlineWidth;
void main() {
    vec4 clip = uProj * uView * uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec2 dir = (uProj * uView * vec4(n, 0.0)).xy;
    float len = length(dir);
    dir = len > 1e-6 ? dir / len : vec2(0.0);
    // A constant width in pixels, whatever the distance.
    clip.xy += dir * uOutlineWidth * 2.0 / uViewportSize * clip.w;
    gl_Position = clip;
}
)";

// The alpha of uOutlineColor is ignored, so the outline cannot be made translucent through its
// colour.
const char* kOutlineFragment = R"(#version 330 core
out vec4 fragColor;
uniform vec4 uOutlineColor;
void main() { fragColor = vec4(uOutlineColor.rgb, 1.0); }
)";

// Maps uv from 0..1 to -1..1, so the fragment stage can take its length as the distance from the
// quad's centre.
const char* kShadowVertex = AQ_VERTEX_INPUTS R"(
out vec2 vUv;
void main() {
    vUv = aUv * 2.0 - 1.0;
    gl_Position = uProj * uView * uModel * vec4(aPos, 1.0);
}
)";

const char* kShadowFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform float uShadowAlpha;
void main() {
    float r = length(vUv);
    // Darkest under the object, fading out a little beyond its footprint.
    float a = 1.0 - smoothstep(0.4, 1.0, r);
    fragColor = vec4(0.0, 0.0, 0.0, pow(a, 1.5) * uShadowAlpha);
}
)";

// Only the depth that the rasteriser writes matters here, so there is no colour output. No texture
// is read either: a surface with a cut-out texture casts the shadow of its whole mesh.
const char* kShadowDepthFragment = R"(#version 330 core
void main() {}
)";

// Positions use the same units as uScreenSize, with y going up: on an 800 by 600 screen (0, 0)
// lands at the bottom left, (-1, -1), and (400, 300) in the middle. A batch laid out from the top
// has to be flipped before it gets here. The attribute slots 0, 2 and 4 match the mesh programs'
// position, uv and colour, but the position has only two components.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 4) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is always multiplied in, so a plain coloured shape needs a white texel to sample.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

// The static is initialised once, even if several threads make the first call together, and the
// returned reference stays valid until the program shuts down. The other accessors work the same
// way.
const ShaderSource& LitSource() {
    static const ShaderSource s{"Lit", kLitVertex, kLitFragment};
    return s;
}
// The colour is not multiplied by alpha, so this program expects blending by source alpha and one
// minus source alpha.
const ShaderSource& GlassSource() {
    static const ShaderSource s{"Glass", kGlassVertex, kGlassFragment};
    return s;
}
// Draw the volume's back faces, with front faces culled. On a front face seen from outside, entry
// and exit coincide, so the thickness is about 0 and no water appears. The depth texture read
// through uSceneDepth must not be the one attached to the current target.
const ShaderSource& WaterSource() {
    static const ShaderSource s{"Water", kWaterVertex, kWaterFragment};
    return s;
}
// Borrows the glass vertex stage, which already supplies the world position and uv this fragment
// stage needs.
const ShaderSource& WaterSurfaceSource() {
    static const ShaderSource s{"WaterSurface", kGlassVertex, kWaterSurfaceFragment};
    return s;
}
// First bloom step, followed by the blur and then the compose. All three are drawn as three
// vertices without attributes: ids 0, 1 and 2 give uv (0, 0), (2, 0) and (0, 2), which become clip
// positions (-1, -1), (3, -1) and (-1, 3). The parts beyond the screen are clipped, leaving uv
// 0..1 on it.
const ShaderSource& BloomBrightSource() {
    static const ShaderSource s{"BloomBright", kFullScreenVertex, kBloomBrightFragment};
    return s;
}
const ShaderSource& BloomBlurSource() {
    static const ShaderSource s{"BloomBlur", kFullScreenVertex, kBloomBlurFragment};
    return s;
}
const ShaderSource& BloomComposeSource() {
    static const ShaderSource s{"BloomCompose", kFullScreenVertex, kBloomComposeFragment};
    return s;
}
const ShaderSource& UnlitSource() {
    static const ShaderSource s{"Unlit", kUnlitVertex, kUnlitFragment};
    return s;
}
const ShaderSource& ParticleSource() {
    static const ShaderSource s{"Particles", kParticleVertex, kParticleFragment};
    return s;
}
// The widened mesh covers the object's inside as well as its rim, so the caller has to mask or
// redraw the object for only a line to remain.
const ShaderSource& OutlineSource() {
    static const ShaderSource s{"Outline", kOutlineVertex, kOutlineFragment};
    return s;
}
// Paints a soft dark spot on a quad and neither fills nor reads the shadow map, unlike
// ShadowDepthSource.
const ShaderSource& ShadowSource() {
    static const ShaderSource s{"ContactShadow", kShadowVertex, kShadowFragment};
    return s;
}
// Uses the lit vertex stage so that a cast shadow follows the same bends and sway as the visible
// mesh. For that, the bend, sway, current and time uniforms must be given the same values here as
// in the lit pass; left at zero, they cast the shadow of the undeformed mesh.
const ShaderSource& ShadowDepthSource() {
    static const ShaderSource s{"ShadowDepth", kLitVertex, kShadowDepthFragment};
    return s;
}
const ShaderSource& UiSource() {
    static const ShaderSource s{"Ui", kUiVertex, kUiFragment};
    return s;
}

}  // namespace engine::gl

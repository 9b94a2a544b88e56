#include "game/creatures/FishMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/MeshAssembler.h"

namespace game {

using engine::Color32;
using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kTail = -0.38f;  // the tail stalk; the tail fin continues behind it
constexpr float kHead = 0.5f;

float Smooth(float e0, float e1, float x) {
    const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

Color32 Mix(Color32 a, Color32 b, float t) { return Color32::Lerp(a, b, t); }
Color32 Shade(Color32 c, float f) { return engine::ShadeColor(c, f); }

// The bend weight at body position z: rigid in front, full at the stalk.
float BendAt(float z) { return Mathf::Clamp01((0.08f - z) / (0.08f - kTail)); }

struct Body {
    const FishStyle& st;
    float disc;  // 0 a torpedo, 1 a round disc

    explicit Body(const FishStyle& s) : st(s), disc(Smooth(0.45f, 0.8f, s.height)) {}

    // Radius factor along the length, t 0 at the stalk and 1 at the snout: thin at the stalk, fullest
    // a little ahead of the middle (in the middle for a disc), a rounded snout.
    float Profile(float t) const {
        const float torpedo = std::pow(std::max(0.0f, std::sin(kPi * std::pow(t, 0.85f))), 0.6f) * Smooth(-0.05f, 0.5f, t);
        const float round = std::sqrt(std::max(0.0f, std::sin(kPi * (0.08f + 0.92f * t)))) * Smooth(-0.1f, 0.3f, t);
        const float stalk = 0.12f + 0.05f * disc;
        return stalk + (1.0f - stalk) * Mathf::Lerp(torpedo, round, disc);
    }
    static float Z(float t) { return kTail + (kHead - kTail) * t; }
    static float T(float z) { return Mathf::Clamp01((z - kTail) / (kHead - kTail)); }
    float HalfHeight(float z) const { return st.height * 0.5f * Profile(T(z)); }
    float Lift(float z) const { return 0.02f * Profile(T(z)); }
};

// The marking's colour at body position (t along, cy up the side from -1 belly to 1 back) over `c`.
Color32 Mark(const FishStyle& st, float t, float cy, Color32 c) {
    switch (st.marking) {
        case FishStyle::Marking::None: break;
        case FishStyle::Marking::Stripe:
            // A lateral line a little above the middle of each flank, from behind the eye to the tail.
            if (cy > -0.1f && cy < 0.45f && t > 0.12f && t < 0.8f) return Mix(c, st.patternColor, 0.85f);
            break;
        case FishStyle::Marking::Bands: {
            const int bands = st.stripes > 0 ? st.stripes : (st.height > 0.6f ? 9 : 3);
            const float band = std::sin((t + 0.04f) * static_cast<float>(bands) * kPi);
            if (band > 0.55f && t > 0.08f && t < 0.92f && cy > -0.85f) return Mix(c, st.patternColor, 0.75f);
            break;
        }
        case FishStyle::Marking::Neon: {
            // A glowing blue line from the eye to the fin at the back, the lower flank red behind the middle.
            const float line = Smooth(0.0f, 0.1f, cy) * (1.0f - Smooth(0.32f, 0.44f, cy)) * Smooth(0.08f, 0.2f, t) *
                               (1.0f - Smooth(0.8f, 0.88f, t));
            const float red = Smooth(-0.1f, -0.25f, cy) * (1.0f - Smooth(-0.75f, -0.9f, cy)) * Smooth(0.06f, 0.14f, t) *
                              (1.0f - Smooth(0.46f, 0.56f, t));
            c = Mix(c, st.accentColor, red * 0.9f);
            return Mix(c, st.patternColor, line);
        }
        case FishStyle::Marking::Lambchop: {
            // A dark wedge on the rear flank, tall under the dorsal fin and narrowing to a point at the stalk.
            const float along = Mathf::Clamp01((t - 0.12f) / 0.42f);
            const float reach = 0.06f + 0.62f * along;
            if (t > 0.12f && t < 0.56f && std::fabs(cy - 0.05f) < reach) {
                const float edge = Smooth(reach, reach - 0.1f, std::fabs(cy - 0.05f)) * Smooth(0.56f, 0.52f, t);
                return Mix(c, st.patternColor, 0.92f * edge);
            }
            break;
        }
    }
    return c;
}

class FishBuilder {
public:
    explicit FishBuilder(const FishStyle& st) : st_(st), body_(st) {
        b_.useColors = true;
        b_.useUv2 = true;
    }

    engine::MeshPtr Build() {
        AddBody();
        AddFins();
        AddEyes();
        return b_.Finish("FishBody");
    }

private:
    void AddBody() {
        const int seg = 26, ring = 18;
        std::vector<uint32_t> rows;
        for (int i = 0; i <= seg; ++i) {
            const float t = static_cast<float>(i) / seg;
            const float z = Body::Z(t);
            const float r = (i == seg) ? 0.0f : body_.Profile(t);
            const float hh = st_.height * 0.5f * r, hw = st_.width * 0.5f * r;
            const float slope = (body_.Profile(std::min(t + 0.02f, 1.0f)) - body_.Profile(std::max(t - 0.02f, 0.0f))) / 0.04f;
            for (int k = 0; k <= ring; ++k) {
                const float a = static_cast<float>(k) / ring * 2 * kPi;
                const float cy = std::cos(a), sx = std::sin(a);
                // A slightly flatter belly than back.
                const float y = cy * hh * (cy < 0 ? 0.92f : 1.0f) + body_.Lift(z);
                const Vector3 p(sx * hw, y, z);
                Vector3 n = Vector3(sx / std::max(st_.width, 1e-3f), cy / std::max(st_.height, 1e-3f), 0).normalized();
                n = (n - Vector3(0, 0, slope * 0.25f)).normalized();
                if (i == seg) n = Vector3(0, 0, 1);
                // Two tones: the back colour above, the belly below, with a soft line between.
                const float belly = Smooth(0.25f, -0.45f, cy);
                Color32 c = Mark(st_, t, cy, Mix(st_.topColor, st_.bellyColor, belly));
                // Darker along the spine, lighter at the flanks: reads as rounded even under flat light;
                // a darker gill line behind the head.
                float shade = 0.86f + 0.14f * (1.0f - std::fabs(cy)) + 0.08f * belly;
                if (std::fabs(t - 0.74f) < 0.012f && cy > -0.6f) shade *= 0.82f;
                c = Shade(c, shade);
                b_.Add(p, n, {t, static_cast<float>(k) / ring}, c, BendAt(z));
            }
            rows.push_back(static_cast<uint32_t>(i * (ring + 1)));
        }
        for (int i = 0; i < seg; ++i)
            for (int k = 0; k < ring; ++k) {
                const uint32_t a = rows[i] + k, c = rows[i + 1] + k;
                b_.QuadIdx(a, c, c + 1, a + 1);
            }
        // Close the stalk end.
        const uint32_t centre = b_.Add({0, body_.Lift(kTail), kTail}, {0, 0, -1}, {0, 0.5f}, st_.finColor, 1.0f);
        for (int k = 0; k < ring; ++k) b_.Tri(centre, rows[0] + k + 1, rows[0] + k);
    }

    // How a fin moves with the swim clip (uv2.y's sign).
    enum class FinMotion { Ripple, Beat };

    // A fin as a sheet between a root line and an outer line (same point count), both faces, coloured
    // from the root to a lighter, see-through-looking edge with faint rays.
    void Sheet(const std::vector<Vector3>& root, const std::vector<Vector3>& outer, const Vector3& normal,
               FinMotion motion = FinMotion::Ripple) {
        const int cols = static_cast<int>(root.size()), rows = 4;
        for (int side = 0; side < 2; ++side) {
            const Vector3 n = side ? normal * -1.0f : normal;
            const Vector3 shift = n * 0.0015f;
            const uint32_t base = static_cast<uint32_t>(b_.pos.size());
            for (int r = 0; r <= rows; ++r) {
                const float f = static_cast<float>(r) / rows;
                for (int c = 0; c < cols; ++c) {
                    const Vector3 p = root[c] + (outer[c] - root[c]) * f;
                    const float ray = 0.92f + 0.08f * std::cos(static_cast<float>(c) * 2.2f);
                    const Color32 col = Shade(st_.finColor, (0.74f + 0.3f * f) * ray);
                    const float bend = BendAt(p.z) + std::max(0.0f, kTail - p.z) * 2.2f;
                    const uint32_t v = b_.Add(p + shift, n, {p.z, p.y}, col, bend);
                    b_.uv2[v].y = motion == FinMotion::Beat ? -f : f;
                }
            }
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c + 1 < cols; ++c) {
                    const uint32_t a = base + static_cast<uint32_t>(r * cols + c), d = a + static_cast<uint32_t>(cols);
                    b_.QuadIdx(a, d, d + 1, a + 1);
                }
        }
    }

    // A fin along the back (top) or the belly (bottom) between two body positions; `height(f)` is its
    // height at fraction f from the front end to the back end; swept back a little.
    void EdgeFin(float zFront, float zBack, bool top, float (*height)(float), float size) {
        const int cols = 9;
        std::vector<Vector3> root, outer;
        for (int c = 0; c < cols; ++c) {
            const float f = static_cast<float>(c) / (cols - 1);
            const float z = zFront + (zBack - zFront) * f;
            const float edge = body_.HalfHeight(z) * (top ? 0.97f : -0.88f) + body_.Lift(z);
            const float h = size * height(f) * (top ? 1.0f : -1.0f);
            root.emplace_back(0, edge - (top ? 0.01f : -0.01f), z);
            outer.emplace_back(0, edge + h, z - std::fabs(h) * 0.45f);
        }
        Sheet(root, outer, {1, 0, 0});
    }

    // The tail: a fan from the stalk to an outline of `points` at angles (degrees from straight back,
    // up positive) and radii, in the plane tilted `roll` degrees about the length.
    void TailFan(const std::vector<std::pair<float, float>>& points, float roll) {
        const float rr = roll * Mathf::Deg2Rad;
        const Vector3 up(std::sin(rr), std::cos(rr), 0);
        const Vector3 normal(std::cos(rr), -std::sin(rr), 0);
        const Vector3 stalk(0, body_.Lift(kTail), kTail + 0.025f);
        const float stalkHalf = body_.HalfHeight(kTail) * 0.9f;
        std::vector<Vector3> root, outer;
        for (size_t i = 0; i < points.size(); ++i) {
            const float f = points.size() > 1 ? static_cast<float>(i) / static_cast<float>(points.size() - 1) : 0.5f;
            const float a = points[i].first * Mathf::Deg2Rad, r = points[i].second;
            root.push_back(stalk + up * ((f * 2 - 1) * stalkHalf));
            outer.push_back(stalk + up * (std::sin(a) * r) + Vector3(0, 0, -std::cos(a) * r));
        }
        Sheet(root, outer, normal);
    }

    void AddFins() {
        const float ts = st_.tailSize;
        using Tail = FishStyle::Tail;
        switch (st_.tail) {
            case Tail::Forked:
                TailFan({{-38, ts * 0.95f}, {-24, ts * 0.78f}, {-10, ts * 0.48f}, {0, ts * 0.40f}, {10, ts * 0.48f},
                         {24, ts * 0.78f}, {38, ts * 0.95f}},
                        0);
                break;
            case Tail::Fan: {
                // A wide rounded fan, longer at its upper edge, as a guppy's.
                std::vector<std::pair<float, float>> pts;
                for (int i = 0; i <= 8; ++i) {
                    const float a = -46.0f + 92.0f * static_cast<float>(i) / 8.0f;
                    pts.emplace_back(a, ts * (0.92f + 0.1f * std::cos(a * 0.07f) + 0.06f * static_cast<float>(i) / 8.0f));
                }
                TailFan(pts, 0);
                break;
            }
            case Tail::Double: {
                // Two flowing rounded lobes side by side, splayed apart, with a notch between their
                // points: a fancy goldfish's.
                std::vector<std::pair<float, float>> lobe;
                for (int i = 0; i <= 8; ++i) {
                    const float f = static_cast<float>(i) / 8.0f, a = -48.0f + 96.0f * f;
                    lobe.emplace_back(a, ts * (0.72f + 0.34f * std::fabs(std::sin(f * kPi * 2.0f))));
                }
                for (float roll : {-22.0f, 22.0f}) TailFan(lobe, roll);
                break;
            }
            case Tail::Round:
                TailFan({{-48, ts * 0.62f}, {-24, ts * 0.78f}, {0, ts * 0.82f}, {24, ts * 0.78f}, {48, ts * 0.62f}}, 0);
                break;
            case Tail::Pointed:
                TailFan({{-34, ts * 0.9f}, {-14, ts * 0.6f}, {0, ts * 0.55f}, {14, ts * 0.6f}, {34, ts * 0.9f}}, 0);
                break;
        }
        // Dorsal fin along the back, anal fin under the rear belly; a disc's wrap round its edge.
        const float dh = st_.dorsalSize;
        const float dorsalFront = 0.16f - 0.2f * body_.disc, dorsalBack = dorsalFront - 0.16f - 0.42f * st_.dorsalLength;
        EdgeFin(dorsalFront, std::max(dorsalBack, kTail + 0.02f), true,
                [](float f) { return std::sin(std::min(f * 1.25f, 1.0f) * kPi * 0.5f + 0.25f) * (1.0f - 0.55f * f * f); }, dh);
        const float analFront = -0.02f - 0.12f * (1.0f - body_.disc);
        EdgeFin(analFront, std::max(analFront - 0.16f - 0.25f * body_.disc, kTail + 0.02f), false,
                [](float f) { return 0.35f + 0.65f * std::sin(f * kPi * 0.8f + 0.3f); }, dh * (0.45f + 0.5f * body_.disc));
        // Pectoral fins, swept back and down from behind the gills.
        for (int side = -1; side <= 1; side += 2) {
            const float x = static_cast<float>(side) * st_.width * 0.46f;
            const float y = body_.Lift(0.2f) - st_.height * 0.12f;
            const float s = static_cast<float>(side);
            Sheet({{x, y + 0.012f, 0.22f}, {x, y, 0.22f}, {x, y - 0.012f, 0.21f}},
                  {{x + s * 0.05f, y - 0.02f, 0.09f}, {x + s * 0.06f, y - 0.04f, 0.08f}, {x + s * 0.045f, y - 0.06f, 0.1f}},
                  Vector3(0.35f, -1, 0).normalized() * -s, FinMotion::Beat);
        }
    }

    void AddEyes() {
        // A dark pupil with a golden ring on a pale eyeball, bulging slightly out of each side of the head.
        for (int side = -1; side <= 1; side += 2) {
            const float ez = 0.34f, ey = body_.Lift(ez) + st_.height * 0.1f;
            const float ex = static_cast<float>(side) * st_.width * 0.5f * body_.Profile(Body::T(ez)) * 0.86f;
            const float er = 0.038f + 0.04f * st_.height;
            const int es = 10;
            const uint32_t base = static_cast<uint32_t>(b_.pos.size());
            for (int r = 0; r <= es / 2; ++r) {
                const float phi = static_cast<float>(r) / (es / 2) * kPi * 0.5f;
                for (int k = 0; k <= es; ++k) {
                    const float a = static_cast<float>(k) / es * 2 * kPi;
                    const Vector3 n(static_cast<float>(side) * std::cos(phi), std::sin(phi) * std::cos(a), std::sin(phi) * std::sin(a));
                    const Color32 c = phi < 0.7f ? Color32(12, 12, 18) : (phi < 0.95f ? Color32(210, 175, 70) : Color32(235, 235, 225));
                    b_.Add(Vector3(ex, ey, ez) + Vector3(n.x * er * 0.6f, n.y * er, n.z * er), n, {0, 0}, c, 0.0f);
                }
            }
            for (int r = 0; r < es / 2; ++r)
                for (int k = 0; k < es; ++k) {
                    const uint32_t a = base + r * (es + 1) + k, c = base + (r + 1) * (es + 1) + k;
                    b_.QuadIdx(a, c, c + 1, a + 1);
                }
        }
    }

    const FishStyle& st_;
    Body body_;
    engine::MeshAssembler b_;
};

}  // namespace

engine::MeshPtr FishMesh::Build(const FishStyle& st) { return FishBuilder(st).Build(); }

}  // namespace game

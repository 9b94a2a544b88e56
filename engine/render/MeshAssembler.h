#pragma once
// Collects vertices and triangles for a procedural mesh, then builds it: triangles are first turned to
// agree with the vertex normals given (front face Cross(b - a, c - a) pointing out, as the renderer
// culls), and for displaced shapes the smooth normals can be recomputed from the oriented faces.
// Colours and uv2 are kept only when asked for (useColors, useUv2).
#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshAssembler {
public:
    std::vector<Vector3> pos;
    std::vector<Vector3> nrm;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Color32> col;
    std::vector<uint32_t> idx;
    bool useColors = false;
    bool useUv2 = false;

    // The new vertex's index; `n` is normalised, `weight` is uv2.x (a bend or sway weight).
    uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& t, Color32 c = Color32(255, 255, 255, 255),
                 float weight = 0.0f);
    void Tri(uint32_t a, uint32_t b, uint32_t c);
    void QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // Empties the assembler into a mesh named `name`.
    MeshPtr Finish(const char* name, bool recomputeNormals = false);
};

// The colour with its red, green and blue scaled by `f` (clamped), alpha kept: vertex shading.
Color32 ShadeColor(Color32 c, float f);

// Rewinds every triangle whose winding disagrees with its vertex normals.
void OrientTrianglesToNormals(Mesh& mesh);

// Seeded smooth 3D value noise: the same seed and point give the same value on every machine.
struct ValueNoise {
    uint32_t seed = 1;
    // 0..1 at a lattice point.
    float Hash(int x, int y, int z) const;
    // 0..1, smooth between lattice points.
    float Value(const Vector3& p) const;
    // A sum of octaves, roughly -0.5..0.5.
    float Fbm(Vector3 p, int octaves = 4) const;
};

}  // namespace engine

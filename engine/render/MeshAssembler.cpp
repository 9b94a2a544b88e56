/*
 * Gathers vertices and indices into a mesh, and supplies vertex shading and seeded noise for
 * procedural shapes. Add appends to all five attribute arrays, so they stay equally long and its
 * result can go straight into Tri. Finish moves the arrays into a mesh, fixes the winding and
 * leaves the assembler empty. In the noise, Fbm layers Value, which blends Hash over the eight
 * corners of a cell.
 */
#include "engine/render/MeshAssembler.h"

#include "engine/math/Mathf.h"

namespace engine {

uint32_t MeshAssembler::Add(const Vector3& p, const Vector3& n, const Vector2& t, Color32 c, float weight) {
    pos.push_back(p);
    nrm.push_back(n.normalized());
    uv.push_back(t);
    uv2.push_back({weight, 0.0f});
    col.push_back(c);
    return static_cast<uint32_t>(pos.size() - 1);
}

void MeshAssembler::Tri(uint32_t a, uint32_t b, uint32_t c) {
    idx.push_back(a);
    idx.push_back(b);
    idx.push_back(c);
}

void MeshAssembler::QuadIdx(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The corners run round the quad, so both triangles wind the same way.
    Tri(a, b, c);
    Tri(a, c, d);
}

MeshPtr MeshAssembler::Finish(const char* name, bool recomputeNormals) {
    auto m = Mesh::Create(name);
    m->SetVertices(std::move(pos));
    m->SetUVs(std::move(uv));
    if (useUv2) m->SetUV2(std::move(uv2));
    if (useColors) m->SetColors(std::move(col));
    m->SetTriangles(std::move(idx));
    // The normals given are at least hints of which side is out: orient by them first, then (for
    // displaced shapes) compute the real smooth normals from the oriented faces.
    m->SetNormals(std::move(nrm));
    OrientTrianglesToNormals(*m);
    if (recomputeNormals) m->RecalculateNormals();
    // A moved-from vector has no promised contents, and uv2 and col may not have been moved at
    // all.
    pos.clear();
    nrm.clear();
    uv.clear();
    uv2.clear();
    col.clear();
    idx.clear();
    return m;
}

Color32 ShadeColor(Color32 c, float f) {
    // Clamped before the cast, since a float beyond the range does not convert: 200 at factor 1.5
    // gives 255, not 300.
    auto ch = [f](uint8_t v) { return static_cast<uint8_t>(Mathf::Clamp(v * f, 0.0f, 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

void OrientTrianglesToNormals(Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    if (n.size() != v.size()) return;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        // Edits a copy and stores it only if something was swapped, so a mesh already in order
        // keeps its version.
        std::vector<uint32_t> t = mesh.GetTriangles(s);
        bool changed = false;
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 f = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // Below zero, the face points against the sum of its corner normals. A triangle
            // without area gives 0 and is left alone.
            if (Vector3::Dot(f, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) < 0) {
                std::swap(t[i + 1], t[i + 2]);
                changed = true;
            }
        }
        if (changed) mesh.SetTriangles(std::move(t), s);
    }
}

float ValueNoise::Hash(int x, int y, int z) const {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h = (h << 11) | (h >> 21);
    h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // 24 bits fit a float exactly, so both 0 and 1 can occur.
    return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float ValueNoise::Value(const Vector3& p) const {
    // Floor rather than truncation keeps fractions in 0..1 below zero: -0.25 is in cell -1 at
    // 0.75.
    const int x0 = Mathf::FloorToInt(p.x), y0 = Mathf::FloorToInt(p.y), z0 = Mathf::FloorToInt(p.z);
    const float fx = p.x - x0, fy = p.y - y0, fz = p.z - z0;
    // These weights are flat at both ends, so no crease shows at cell borders; 0.25 becomes
    // 0.15625.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy), sz = fz * fz * (3 - 2 * fz);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    float c[2][2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k) c[i][j][k] = Hash(x0 + i, y0 + j, z0 + k);
    const float x00 = lerp(c[0][0][0], c[1][0][0], sx), x10 = lerp(c[0][1][0], c[1][1][0], sx);
    const float x01 = lerp(c[0][0][1], c[1][0][1], sx), x11 = lerp(c[0][1][1], c[1][1][1], sx);
    return lerp(lerp(x00, x10, sy), lerp(x01, x11, sy), sz);
}

float ValueNoise::Fbm(Vector3 p, int octaves) const {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += (Value(p) - 0.5f) * amp;
        // Dividing by the summed amplitudes (0.75 for two octaves) keeps the range independent of
        // the octave count, which must be at least 1.
        norm += amp;
        p = p * 2.03f + Vector3(17.1f, 3.7f, 9.3f);
        amp *= 0.5f;
    }
    return sum / norm;
}

}  // namespace engine

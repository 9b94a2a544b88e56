/*
 * Holds vertex arrays and one index list per sub-mesh, and derives bounds and smooth normals from
 * them. Setters take arrays of any length, so a mesh may be inconsistent while it is being filled;
 * IsValid checks it once complete. Edits to geometry raise the version through Touch, and at least
 * one sub-mesh is kept, even after Clear.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, so meshes created on several threads still get different ids; 0 is never handed out.
std::atomic<uint64_t> g_nextMeshId{1};
// GetTriangles returns a reference, so its answer for a bad sub-mesh must outlive the call.
const std::vector<uint32_t> kNoIndices;
}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), subMeshes_(1), id_(g_nextMeshId++) {}

std::shared_ptr<Mesh> Mesh::Clone() const {
    // The copy has a new id, version 1 and no GPU data, so it never shares the original's buffer.
    auto m = std::make_shared<Mesh>(name_);
    m->vertices_ = vertices_;
    m->normals_ = normals_;
    m->uv_ = uv_;
    m->uv2_ = uv2_;
    m->colors_ = colors_;
    m->subMeshes_ = subMeshes_;
    m->bounds_ = bounds_;
    m->dynamic_ = dynamic_;
    return m;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    // Only the bounds follow the new positions; normals, uvs and indices stay as they were until
    // set again.
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) { normals_ = std::move(n); Touch(); }
void Mesh::SetUVs(std::vector<Vector2> uv) { uv_ = std::move(uv); Touch(); }
void Mesh::SetUV2(std::vector<Vector2> uv) { uv2_ = std::move(uv); Touch(); }
void Mesh::SetColors(std::vector<Color32> c) { colors_ = std::move(c); Touch(); }

void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<size_t>(count < 1 ? 1 : count));
    Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    // Setting sub-mesh 3 on a mesh that has one makes four, with 1 and 2 empty.
    if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    Touch();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNoIndices;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    all.reserve(indexCount());
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

size_t Mesh::indexCount() const {
    size_t n = 0;
    for (const auto& s : subMeshes_) n += s.size();
    return n;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const Vector3& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3::zero());
    const uint32_t count = static_cast<uint32_t>(vertices_.size());
    // All sub-meshes add into one array, so a vertex used by two of them is smoothed across both.
    for (const auto& s : subMeshes_) {
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
            // A triangle with a bad index is skipped, as are one or two leftover indices at the
            // end of a list.
            if (a >= count || b >= count || c >= count) continue;
            // Cross of the edges: its length is twice the area, so big faces weigh more.
            const Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    }
    for (Vector3& v : n) {
        // Not Vector3::normalized: its cut-off would zero the normals of a small, finely cut mesh.
        const float len = v.magnitude();
        // A vertex no face uses, or whose faces cancel out, has no direction and gets up.
        v = len > 1e-20f ? v / len : Vector3::up();
    }
    normals_ = std::move(n);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    Touch();
}

bool Mesh::IsValid(std::string* why) const {
    // The first problem ends the check, so `why` holds one reason and is untouched for a valid
    // mesh.
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const size_t n = vertices_.size();
    if (!normals_.empty() && normals_.size() != n) return fail("normals do not match the vertex count");
    if (!uv_.empty() && uv_.size() != n) return fail("uvs do not match the vertex count");
    if (!uv2_.empty() && uv2_.size() != n) return fail("uv2 does not match the vertex count");
    if (!colors_.empty() && colors_.size() != n) return fail("colours do not match the vertex count");
    for (const auto& s : subMeshes_) {
        if (s.size() % 3 != 0) return fail("an index list is not made of whole triangles");
        for (uint32_t i : s)
            if (i >= n) return fail("an index is out of range");
    }
    return true;
}

}  // namespace engine

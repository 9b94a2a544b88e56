#pragma once
// Triangle geometry: positions with optional normals, uvs, a second uv set and colours, and one index
// list per sub-mesh (a renderer's material i draws sub-mesh i). Meshes are shared assets
// (std::shared_ptr); MeshFilter::mesh() gives an object its own copy.
//
// The second uv set carries deformation weights for the lit shader: uv2.x is the bend weight (0 where
// the body is rigid, 1 at the tail tip or leaf tip), read by "_TailBend" and "_SwayAmount".
// Changing vertices recomputes the bounds; every change bumps version() so the GPU copy follows.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/GpuResource.h"

namespace engine {

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    static std::shared_ptr<Mesh> Create(std::string name = "Mesh") { return std::make_shared<Mesh>(std::move(name)); }
    std::shared_ptr<Mesh> Clone() const;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Vector2>& uv2() const { return uv2_; }
    const std::vector<Color32>& colors() const { return colors_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    void SetVertices(std::vector<Vector3> v);
    // Attribute arrays must be empty or as long as the vertices when drawn (checked by IsValid).
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetUV2(std::vector<Vector2> uv);
    void SetColors(std::vector<Color32> c);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    // Index triples; grows the sub-mesh count when needed.
    void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    const std::vector<uint32_t>& GetTriangles(int subMesh = 0) const;
    // Every sub-mesh's indices, one after another.
    std::vector<uint32_t> triangles() const;
    size_t indexCount() const;

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted mean of the faces that use it (vertices that
    // are not shared keep hard edges, as a box's 24 vertices do).
    void RecalculateNormals();
    void Clear();

    // Updated every frame (particles, edited meshes): the backend keeps a streaming buffer.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    // Indices in range, whole triangles, attribute arrays of the right size. `why` gets the reason.
    bool IsValid(std::string* why = nullptr) const;

    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    GpuResource* gpu() const { return gpu_.get(); }
    // A cache the backend fills while drawing, so it may be set through a const asset.
    void SetGpu(std::unique_ptr<GpuResource> g) const { gpu_ = std::move(g); }

private:
    void Touch() { ++version_; }

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> uv2_;
    std::vector<Color32> colors_;
    std::vector<std::vector<uint32_t>> subMeshes_;
    Bounds bounds_;
    bool dynamic_ = false;
    uint64_t id_;
    uint32_t version_ = 1;
    mutable std::unique_ptr<GpuResource> gpu_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine

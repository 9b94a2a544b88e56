#pragma once
// Holds the mesh a MeshRenderer on the same object draws. sharedMesh() is the asset, shared with
// every other user; mesh() gives this object its own copy on first use (edit it freely).
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(MeshPtr mesh) : mesh_(std::move(mesh)) {}

    const MeshPtr& sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr m) {
        mesh_ = std::move(m);
        owned_ = false;
    }
    // This object's own copy (made on first call; an empty mesh if there was none).
    const MeshPtr& mesh();
    void SetMesh(MeshPtr m) {
        mesh_ = std::move(m);
        owned_ = true;
    }

private:
    MeshPtr mesh_;
    bool owned_ = false;
};

}  // namespace engine

/*
 * Clones the shared mesh once, when an editable one is requested.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

const MeshPtr& MeshFilter::mesh() {
    if (!owned_) {
        mesh_ = mesh_ ? mesh_->Clone() : Mesh::Create();
        owned_ = true;
    }
    return mesh_;
}

}  // namespace engine

/*
 * Keeps a list of the enabled renderers, manages their material slots and works out their boxes.
 * Two parallel vectors hold the slots: the material, and whether this renderer owns it as a
 * private copy. Setters store shared materials and clear the flag; the non-const getters clone on
 * first use and set it, so both vectors must stay the same length.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/render/MeshFilter.h"

namespace engine {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> r;
    static StaticReset reset([] { r.clear(); });
    return r;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    // The world box of a transformed box: centre moves, extents through |M|.
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    Vector3 ext;
    for (int row = 0; row < 3; ++row) {
        // Absolute values make every extent push outwards, whatever the rotation's signs. Turned
        // 90 degrees about z, extents (2, 1, 1) become (1, 2, 1).
        ext[row] = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    }
    Bounds out;
    out.center = c;
    out.extents = ext;
    return out;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::all() { return Registry(); }

void MeshRenderer::OnEnable() {
    auto& r = Registry();
    // The search keeps a renderer from being listed twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void MeshRenderer::OnDisable() { std::erase(Registry(), this); }

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        // Only slot 0 changes; further slots keep their materials and ownership.
        materials_[0] = std::move(m);
        owned_[0] = false;
    }
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> ms) {
    materials_ = std::move(ms);
    owned_.assign(materials_.size(), false);
}

MaterialPtr MeshRenderer::material() {
    if (materials_.empty()) return nullptr;
    // Cloning before handing out keeps edits away from other renderers that share the asset. A
    // null slot stays null and unowned.
    if (!owned_[0] && materials_[0]) {
        auto copy = materials_[0]->Clone();
        copy->SetName(materials_[0]->name() + " (Instance)");
        materials_[0] = std::move(copy);
        owned_[0] = true;
    }
    return materials_[0];
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (owned_[i] || !materials_[i]) continue;
        auto copy = materials_[i]->Clone();
        copy->SetName(materials_[i]->name() + " (Instance)");
        materials_[i] = std::move(copy);
        owned_[i] = true;
    }
    return materials_;
}

MeshFilter* MeshRenderer::meshFilter() const { return GetComponent<MeshFilter>(); }

Bounds MeshRenderer::localBounds() const {
    const MeshFilter* f = meshFilter();
    return (f && f->sharedMesh()) ? f->sharedMesh()->bounds() : Bounds();
}

// Recomputed from the current transform on each call, so nothing goes stale when the object moves.
Bounds MeshRenderer::bounds() const {
    return TransformBounds(localBounds(), transform()->localToWorldMatrix());
}

}  // namespace engine

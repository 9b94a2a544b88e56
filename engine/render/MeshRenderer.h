#pragma once
// Draws the MeshFilter's mesh of its object with one material per sub-mesh (extra materials draw the
// last sub-mesh again, as an overlay). "contactShadow" adds a soft dark patch under the object's
// bounds so it stands on what is below it; "castShadows" puts it into the main light's shadow map
// where the scene asks for one.
//
// Shared versus own materials: sharedMaterial(s) are the assets, shared with every other renderer.
// material() / materials() first replace each shared material of this renderer by a copy named
// "<name> (Instance)" and return the copies; later calls return the same copies. Assigning with
// SetMaterial / SetSharedMaterial(s) drops that ownership again.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr material) { SetSharedMaterial(std::move(material)); }

    // Every enabled renderer on an active object.
    static const std::vector<MeshRenderer*>& all();

    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(MaterialPtr m);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> ms);
    // Own copy of the first material (nullptr when there is none).
    MaterialPtr material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
    // Own copies of all materials.
    const std::vector<MaterialPtr>& materials();
    void SetMaterials(std::vector<MaterialPtr> ms) { SetSharedMaterials(std::move(ms)); }

    // World-space box around the mesh as posed now (empty at the object's position without a mesh).
    Bounds bounds() const;
    Bounds localBounds() const;

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    MaterialPropertyBlock& propertyBlock() { return block_; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    bool contactShadow() const { return contactShadow_; }
    void SetContactShadow(bool on) { contactShadow_ = on; }
    // Whether its opaque sub-meshes cast the main light's shadow (on by default; see
    // RenderSettings::shadowArea). Transparent materials never cast.
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }

    MeshFilter* meshFilter() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<MaterialPtr> materials_;
    std::vector<bool> owned_;
    MaterialPropertyBlock block_;
    bool contactShadow_ = false;
    bool castShadows_ = true;
};

}  // namespace engine

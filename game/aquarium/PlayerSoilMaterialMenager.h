#pragma once
// The soil shown in the player's bag: the second material of its renderer.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class PlayerSoilMaterialMenager : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> soilRenderer;

    void Start() override;
    void SetNewSoilMaterial(const engine::MaterialPtr& materialToSet);
    // The second material, or none when the renderer has no materials (or there is no renderer).
    engine::MaterialPtr GetCurrentPlayerSoilMaterial() const;

    // The renderer's material list, taken when the component starts.
    std::vector<engine::MaterialPtr> soilMaterial;
};

}  // namespace game

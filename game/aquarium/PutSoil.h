#pragma once
// The soil of a tank. The tank template sets the soil body; SetSoilType dresses it in a soil
// material (a bought bag of soil), which is what the tank's save records. The soil renderer gets
// the material at (XTilling, YTilling) and the collider holder's renderer at (XColliderTilling,
// YColliderTilling), each times the material's own texture scale when
// allowUseMaterialTillingMultiplie is set. When the component starts, renderers left unset are
// taken from the soil body, so in the shipped tanks both name the soil's own renderer and the
// collider tiling is the one that shows (and is saved).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class TankController;

class PutSoil : public engine::Component {
public:
    // The soil looks SetSoilType(int) picks from; the editor's soil list when empty.
    std::vector<engine::MaterialPtr> availableSoilMaterials;
    engine::Ref<engine::GameObject> newGround;
    bool allowUseMaterialTillingMultiplie = false;
    float XTilling = 1.0f;
    float YTilling = 1.0f;
    float XColliderTilling = 1.0f;
    float YColliderTilling = 1.0f;
    engine::Ref<game::TankController> setCameraToPosition;
    // Soil is being poured; the pause screen keeps its exit button disabled meanwhile.
    inline static bool isPutingSoilNow = false;
    engine::Ref<engine::MeshRenderer> newGroundRenderer;
    engine::Ref<engine::MeshRenderer> newGroundColliderHolderRenderer;

    void Start() override { TakeRenderers(); }
    // Fills the renderer fields left unset from the soil body (loading may come before Start).
    void TakeRenderers() {
        engine::MeshRenderer* own = newGround ? newGround->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!newGroundRenderer) newGroundRenderer = own;
        if (!newGroundColliderHolderRenderer) newGroundColliderHolderRenderer = own;
    }
    engine::MeshRenderer* GetNewGroundColliderRenderer() const { return newGroundColliderHolderRenderer.get(); }

    // Applies soil look `soilMaterialIndex`. An index outside the list logs
    // "Invalid soil material index: {0}" and changes nothing; false then.
    bool SetSoilType(int soilMaterialIndex);
    // Applies a soil material at the tilings above; false (and nothing changed) without one.
    bool SetSoilType(const engine::MaterialPtr& newSoilMaterial);

    // The soil renderer's current texture scale (what the save keeps).
    float GetXMaterialTilling() const;
    float GetYMaterialTilling() const;
    float GetXColliderMaterialTilling() const { return XColliderTilling; }
    float GetYColliderMaterialTilling() const { return YColliderTilling; }
    bool CheckCanUseMaterialTilling() const { return allowUseMaterialTillingMultiplie; }
    // (x, y) times the material's own texture scale when the multiplier flag is set.
    engine::Vector2 Tiling(float x, float y, const engine::Material& material) const;
};

}  // namespace game

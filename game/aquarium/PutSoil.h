#pragma once
// The soil of a tank. The tank template sets the soil body; SetSoilType dresses it in one of the
// editor's soil materials (a bought bag of soil), which is what the tank's save records. The soil
// can have a second renderer, the collider holder, which shows the same material at its own tiling; when the component starts, renderers left unset are
// taken from the soil body, so in the shipped tanks both name the soil's own renderer.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class SetCameraToPosition;

class PutSoil : public engine::Component {
public:
    engine::Ref<engine::GameObject> newGround;
    bool allowUseMaterialTillingMultiplie = false;
    float XColliderTilling = 1.0f;
    float YColliderTilling = 1.0f;
    engine::Ref<game::SetCameraToPosition> setCameraToPosition;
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

    // Gives the soil body soil material `materialNumber` of the scene's editor list. A number outside
    // the list logs a warning and changes nothing; false then.
    bool SetSoilType(int materialNumber);
};

}  // namespace game

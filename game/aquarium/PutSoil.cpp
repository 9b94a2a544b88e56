/*
 * Dresses a tank's soil renderers in a soil material and sets their tiling. The index overload
 * picks a material from the tank's own list or, when that is empty, the editor's, and hands it to
 * the material overload, which does the work. That one fills in unset renderers first, so it can
 * run before Start. The tiling getters read back what the soil renderer then shows.
 */
#include "game/aquarium/PutSoil.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/AquariumEditorManager.h"

namespace game {

engine::Vector2 PutSoil::Tiling(float x, float y, const engine::Material& material) const {
    if (!allowUseMaterialTillingMultiplie) return {x, y};
    const engine::Vector2 own = material.mainTextureScale();
    return {x * own.x, y * own.y};
}

bool PutSoil::SetSoilType(int soilMaterialIndex) {
    const AquariumEditorManager* editor = AquariumEditorManager::aquariumEditorManager;
    const std::vector<engine::MaterialPtr>* list = &availableSoilMaterials;
    if (list->empty() && editor) list = &editor->groundMaterialList;
    // With neither list filled the size is 0, so each index is refused here.
    if (soilMaterialIndex < 0 || soilMaterialIndex >= static_cast<int>(list->size())) {
        engine::Log::Error("Invalid soil material index: " + std::to_string(soilMaterialIndex));
        return false;
    }
    return SetSoilType((*list)[static_cast<size_t>(soilMaterialIndex)]);
}

bool PutSoil::SetSoilType(const engine::MaterialPtr& newSoilMaterial) {
    TakeRenderers();
    engine::MeshRenderer* renderer = newGroundRenderer.get();
    if (!newSoilMaterial || !renderer) {
        engine::Log::Warning("This tank has no soil to dress");
        return false;
    }
    // Own copies: the tiling belongs to this tank, not to the shared soil look.
    renderer->SetSharedMaterial(newSoilMaterial);
    // The scale is read from the material passed in, not from the tank's copy. With the multiplier
    // on, XTilling 3 and an own scale of 2 give 6.
    renderer->material()->SetMainTextureScale(Tiling(XTilling, YTilling, *newSoilMaterial));
    if (engine::MeshRenderer* holder = newGroundColliderHolderRenderer.get()) {
        // When both fields name one renderer it is already dressed, and the collider tiling set
        // next replaces the first.
        if (holder != renderer) holder->SetSharedMaterial(newSoilMaterial);
        holder->material()->SetMainTextureScale(Tiling(XColliderTilling, YColliderTilling, *newSoilMaterial));
    }
    return true;
}

float PutSoil::GetXMaterialTilling() const {
    engine::MeshRenderer* r = newGroundRenderer.get();
    return r && r->sharedMaterial() ? r->sharedMaterial()->mainTextureScale().x : 0.0f;
}

float PutSoil::GetYMaterialTilling() const {
    engine::MeshRenderer* r = newGroundRenderer.get();
    return r && r->sharedMaterial() ? r->sharedMaterial()->mainTextureScale().y : 0.0f;
}

}  // namespace game

/*
 * Holds the tank editor's shared state and lookups. Awake claims the single instance, fills in the
 * fish and plant lists and picks the camera; the ground material methods then translate between a
 * texture and its index in groundMaterialList.
 */
#include "game/aquarium/AquariumEditorManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/Camera.h"
#include "game/aquarium/UnitsDisplay.h"
#include "game/data/GameData.h"

namespace game {

engine::Ref<PlayerExactLook> AquariumEditorManager::playerExactLook;
bool AquariumEditorManager::canShowAlgaeEaterChange = true;
bool AquariumEditorManager::haveEmptyHands = true;
bool AquariumEditorManager::haveSecoundCollectEmptyHands = true;

namespace {
// Must repeat the initial values above, so that a reset matches a fresh start.
engine::StaticReset g_reset([] {
    AquariumEditorManager::playerExactLook = nullptr;
    AquariumEditorManager::canShowAlgaeEaterChange = true;
    AquariumEditorManager::haveEmptyHands = true;
    AquariumEditorManager::haveSecoundCollectEmptyHands = true;
});
}  // namespace

void AquariumEditorManager::Awake() {
    if (!ClaimInstance()) return;
    // Lists already assigned are kept; the shared game data only fills gaps, and must do so before
    // Initialize is called through the pointers.
    if (!allFishScriptables) allFishScriptables = &GameData::Shared().AllFish();
    if (!allPlantScriptables) allPlantScriptables = &GameData::Shared().AllPlants();
    allFishScriptables->Initialize();
    allPlantScriptables->Initialize();
    currentActiveCamera = engine::Camera::main();
    // The player's unit choice outlives the scene.
    isInchANdFahrenheitEnabled = UnitsDisplay::StoredImperial();
}

// Compares texture pointers, not pixels. With no match it returns 0, which is also the index of
// the first material.
int AquariumEditorManager::GetMaterialNumber(const std::shared_ptr<engine::Texture>& textureToCheck) const {
    for (size_t i = 0; i < groundMaterialList.size(); ++i) {
        const engine::MaterialPtr& m = groundMaterialList[i];
        if (m && m->mainTexture() == textureToCheck) return static_cast<int>(i);
    }
    engine::Log::Info("Can't find ground material");
    return 0;
}

engine::MaterialPtr AquariumEditorManager::GetMaterialByNumber(int number) const {
    if (number < 0 || number >= static_cast<int>(groundMaterialList.size())) return nullptr;
    return groundMaterialList[static_cast<size_t>(number)];
}

engine::Camera* AquariumEditorManager::GetCurrentActiveCamera() {
    // Looks up the main camera again once the stored reference is empty; the result can still be
    // null.
    if (!currentActiveCamera) currentActiveCamera = engine::Camera::main();
    return currentActiveCamera.get();
}

}  // namespace game

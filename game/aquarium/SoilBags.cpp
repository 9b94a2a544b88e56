// The room's soil bags, the carried bag and the soil it shows.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/aquarium/PlayerSoilInBagManager.h"
#include "game/aquarium/PlayerSoilMaterialMenager.h"
#include "game/aquarium/SoilInBagManager.h"

namespace game {

namespace {
// Awake fills this slot only when it is empty, so clearing it leaves room for the next carried
// bag.
engine::StaticReset g_carriedBagReset([] { PlayerSoilInBagManager::playerSoilInBagManager = nullptr; });
}  // namespace

void SoilInBagManager::SetSecondMaterial(engine::MeshRenderer* renderer, const engine::MaterialPtr& material) {
    if (!renderer || !material) return;
    // Works on a copy of the list and hands it back whole, so the first material and those after
    // the second stay as they were.
    std::vector<engine::MaterialPtr> list = renderer->sharedMaterials();
    if (list.size() < 2) {
        engine::Log::Warning("The bag " + renderer->gameObject()->name() + " has no soil material to change");
        return;
    }
    list[1] = material;
    renderer->SetSharedMaterials(std::move(list));
}

void SoilInBagManager::HideSoilInBag() {
    // The room's bag is emptied first, then the carried bag is given the flag and this bag as its
    // source.
    HideSoilInBagFromLoad();
    if (PlayerSoilInBagManager* carried = PlayerSoilInBagManager::playerSoilInBagManager.get())
        carried->SetCurrentSoilValue(true, this);
}

void SoilInBagManager::HideSoilInBagFromLoad() {
    SetSecondMaterial(soilBagRenderer.get(), materialToSet);
    isSoilEmpty = true;
}

void SoilInBagManager::SetCurrentPlayerBucketValue() {
    if (PlayerSoilInBagManager* carried = PlayerSoilInBagManager::playerSoilInBagManager.get())
        carried->SetCurrentSoilValue(isSoilEmpty, this);
}

void PlayerSoilInBagManager::Awake() {
    if (!playerSoilInBagManager) playerSoilInBagManager = this;
}

void PlayerSoilInBagManager::OnDestroy() {
    if (playerSoilInBagManager.get() == this) playerSoilInBagManager = nullptr;
}

void PlayerSoilInBagManager::SetCurrentSoilValue(bool isSoilEmpty, SoilInBagManager* currentSoil) {
    isCurrentSoilEmpty = isSoilEmpty;
    if (currentSoil) currentSoilInBag = currentSoil;
    // Only the empty look is applied here. A false flag does not bring soil back into view; that
    // takes a new material.
    if (isSoilEmpty) SoilInBagManager::SetSecondMaterial(soilBagRenderer.get(), materialToSet);
}

void PlayerSoilInBagManager::SetBucketValueWhenDrop() {
    if (!isCurrentSoilEmpty) return;
    // HideSoilInBag calls back into SetCurrentSoilValue on the registered carried bag, which only
    // stores and redraws, so the exchange ends there.
    if (SoilInBagManager* bag = currentSoilInBag.get()) bag->HideSoilInBag();
}

void PlayerSoilMaterialMenager::Start() {
    if (soilRenderer) soilMaterial = soilRenderer->sharedMaterials();
}

void PlayerSoilMaterialMenager::SetNewSoilMaterial(const engine::MaterialPtr& materialToSet) {
    SoilInBagManager::SetSecondMaterial(soilRenderer.get(), materialToSet);
    // Refreshes the stored list, which would otherwise still hold the materials from before the
    // change.
    if (soilRenderer) soilMaterial = soilRenderer->sharedMaterials();
}

engine::MaterialPtr PlayerSoilMaterialMenager::GetCurrentPlayerSoilMaterial() const {
    // Reads the renderer rather than the stored list, so it also works before Start. A renderer
    // with a single material gives null too.
    const engine::MeshRenderer* renderer = soilRenderer.get();
    if (!renderer || renderer->sharedMaterials().empty()) return nullptr;
    const auto& list = renderer->sharedMaterials();
    return list.size() > 1 ? list[1] : nullptr;
}

}  // namespace game

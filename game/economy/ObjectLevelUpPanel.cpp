/*
 * Shows the next growth stage of a fish or plant and turns a claim into a level-up plus player
 * experience. Show stores the target and the experience to pay, and the claim paths later use
 * both, so it has to run before a claim. The two buttons meet in Claim, which the ad button
 * reaches only after a completed video. Claim then ends in Hide, which closes the panel, may
 * return to the inspector, and saves.
 */
#include "game/economy/ObjectLevelUpPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectItem.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SatisfactionModule.h"
#include "game/creatures/SchoolChild.h"
#include "game/data/FishScriptable.h"
#include "game/data/ItemCategory.h"
#include "game/data/PlantScriptable.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/PlayerLevelManager.h"
#include "game/services/RewardedVideo.h"
#include "game/session/HudRefresh.h"

namespace game {

namespace {
// A missing level-up row counts as 0 experience, so the stage can still be shown and claimed.
int ExpFor(const LevelUpData* row) { return row ? row->expPerLevelUpValue : 0; }

// The category is checked before the plant manager is asked for, so grabbed objects of other
// categories give null.
PlantManager* PlantOf(const InspectItem& item) {
    const GrabItem* grab = item.GetGrabItem();
    if (!grab || !ItemCategoryExtensions::IsPlant(grab->GetItemCategory())) return nullptr;
    return grab->GetPlantManager();
}
}  // namespace

// The fish is tried before the plant, the same order as in Show, so the growth record and the
// displayed stages belong to the same creature.
SatisfactionModule* ObjectLevelUpPanel::SatisfactionOf(const InspectItem& item) {
    if (SchoolChild* fish = item.GetSchoolChildScript()) return &fish->SatisfactionModule();
    if (PlantManager* plant = PlantOf(item)) return &plant->SatisfactionModule();
    return nullptr;
}

bool ObjectLevelUpPanel::IsShown() const { return gameObject()->activeInHierarchy(); }

void ObjectLevelUpPanel::Show(InspectItem& inspectItem) {
    inspectItem.ExitFromInspectorWindow();
    targetInspectItem = &inspectItem;
    const SatisfactionModule* growth = SatisfactionOf(inspectItem);
    // Without a growth record the current level is taken as 1, which makes the stage shown 2. A
    // creature at level 2 gives 3.
    const int newLevel = (growth ? growth->Level() : 1) + 1;
    if (SchoolChild* fish = inspectItem.GetSchoolChildScript()) {
        const FishScriptable* species = fish->fishSetup;
        FillDetails(FishStageNames, species ? species->FishPlaceableItem() : nullptr,
                    ExpFor(species ? species->GetLevelUpDataByLevel(newLevel) : nullptr), newLevel);
    } else if (PlantManager* plant = PlantOf(inspectItem)) {
        const PlantScriptable* species = plant->PlantScriptable();
        FillDetails(PlantStageNames, species ? species->PlantPlaceableItem() : nullptr,
                    ExpFor(species ? species->GetLevelUpDataByLevel(newLevel) : nullptr), newLevel);
    }
    gameObject()->SetActive(true);
}

void ObjectLevelUpPanel::FillDetails(const std::array<const char*, 3>& stageNames, const Item* speciesItem,
                                     int expForNewLevel, int newLevel) {
    // Kept in the member because Claim multiplies this same number later; the label shows it
    // before any doubling.
    basicRewardExp = expForNewLevel;
    if (engine::Text* label = expRewardLabel.get()) label->SetText(std::to_string(basicRewardExp) + " EXP");
    const engine::SpritePtr picture = speciesItem && itemPicture ? itemPicture(*speciesItem) : nullptr;
    for (const engine::Ref<engine::Image>& image : upgradedObjectImages)
        if (image && picture) image->SetSprite(picture);
    // Bounded by both lists: with more than three labels, the extra ones keep their text.
    for (size_t i = 0; i < stageNames.size() && i < upgradedObjectLevelLabels.size(); ++i)
        if (engine::Text* label = upgradedObjectLevelLabels[i].get()) label->SetText(stageNames[i]);
    // The stage being reached is the highlighted one.
    for (size_t i = 0; i < upgradedObjectImages.size(); ++i) {
        // Index 0 is stage 1. For newLevel 2 the entry at index 1 is highlighted, which is
        // "Juvenile" for a fish and "Medium" for a plant.
        const bool reached = static_cast<int>(i) + 1 == newLevel;
        if (engine::Image* image = upgradedObjectImages[i].get())
            image->SetColor(reached ? currentLevelColor : nonCurrentLevelObjectColor);
        if (i < upgradedObjectLevelLabels.size())
            if (engine::Text* label = upgradedObjectLevelLabels[i].get())
                label->SetColor(reached ? currentLevelColor : nonCurrentLevelTextColor);
    }
}

void ObjectLevelUpPanel::Claim(int multiplier) {
    bool wasPlayerLeveledUp = false;
    InspectItem* target = targetInspectItem.get();
    // Only a growth that happens pays: a second claim of the same stage pays nothing.
    SatisfactionModule* growth = target ? SatisfactionOf(*target) : nullptr;
    if (growth && growth->CanLevelUp()) {
        growth->PerformLevelUp();
        // The multiplied amount goes in as one award: 40 experience with multiplier 2 adds 80 at
        // once, and the result tells whether any player level was gained.
        if (PlayerLevelManager* levels = PlayerLevelManager::Instance.get())
            wasPlayerLeveledUp = levels->AddExpCheckPlayerLevelUp(basicRewardExp * multiplier);
    }
    // Runs even when nothing grew or the target is gone, so a claim closes the panel in each case.
    Hide(wasPlayerLeveledUp);
}

void ObjectLevelUpPanel::ClaimBasicReward() { Claim(1); }
void ObjectLevelUpPanel::ClaimRvReward() { Claim(2); }

void ObjectLevelUpPanel::TryClaimAdReward() {
    RewardedVideo::Request(this, claimAdRewardButton.get(), [this](AdsManager::AdResult r) { HandleShowAdResult(r); });
}

void ObjectLevelUpPanel::HandleShowAdResult(AdsManager::AdResult result) {
    // Any other result pays nothing and leaves the panel open, so the basic claim remains
    // available.
    if (result == AdsManager::AdResult::Completed) ClaimRvReward();
    RewardedVideo::Finish(claimAdRewardButton.get());
}

void ObjectLevelUpPanel::Hide(bool wasPlayerLeveledUp) {
    gameObject()->SetActive(false);
    InspectItem* target = targetInspectItem.get();
    // After a player level-up the inspector stays closed, because it would compete with the
    // level-up panel.
    if (!wasPlayerLeveledUp && target) target->InspectorEvent();
    EconomyHooks::SaveGame();
    HudRefresh::Request();
}

void ObjectLevelUpPanel::OnEnable() {
    // Handlers are registered with this panel as owner and removed in OnDisable. Without that
    // pairing, each reopening would add another handler and one tap would claim several times.
    if (engine::Button* b = claimBasicRewardButton.get()) b->onClick.Add([this] { ClaimBasicReward(); }, this);
    if (engine::Button* b = claimAdRewardButton.get()) {
        // Offered again each time the panel opens, also after a tap found no video to show.
        b->SetInteractable(true);
        b->onClick.Add([this] { TryClaimAdReward(); }, this);
    }
}

void ObjectLevelUpPanel::OnDisable() {
    for (const engine::Ref<engine::Button>& b : {claimBasicRewardButton, claimAdRewardButton})
        if (b) b->onClick.RemoveOwner(this);
}

}  // namespace game

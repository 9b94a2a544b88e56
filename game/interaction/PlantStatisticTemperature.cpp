/*
 * Supplies the range gauge with the tank's temperature for plants, then chooses the note under it.
 * Death comes first, then maximum size, then lack of room. The three shown flags record what each
 * label displays, so labels are touched only when a note changes.
 */
#include "game/interaction/PlantStatisticTemperature.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/PlantManager.h"
#include "game/interaction/InspectedCreature.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/interaction/SliderValueToText.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

namespace {
// The text is set before the label is activated, so it never appears with old wording. The flag is
// updated even when the label is unset, which keeps callers from trying again on each update.
void Show(const engine::Ref<engine::Text>& label, bool& shown, bool show, const std::string& text = {}) {
    if (engine::Text* t = label.get()) {
        if (show) t->SetText(text);
        t->gameObject()->SetActive(show);
    }
    shown = show;
}
}  // namespace

bool PlantStatisticTemperature::Follows(const InspectedCreature& creature) const { return creature.plant != nullptr; }

// Needs a creature with a tank. The cast drops the fraction, so 24.9 degrees reads as 24.
int PlantStatisticTemperature::CurrentValue(const InspectedCreature& creature) const {
    return static_cast<int>(creature.tank->GetCurrentAquariumTemperature());
}

std::string PlantStatisticTemperature::Label(int value) const {
    return SliderValueToText::TemperatureText(value, SliderValueToText::UseFahrenheit());
}

// Multiplies before dividing to keep integer precision: 14 gives 126 / 5 = 25, plus 32 is 57, and
// 35 gives 95.
std::string PlantStatisticTemperature::EndLabel(int value) const {
    return std::to_string(SliderValueToText::UseFahrenheit() ? value * 9 / 5 + 32 : value);
}

void PlantStatisticTemperature::AfterUpdate(const InspectedCreature& creature) {
    const PlantManager* plant = creature.plant;
    isPlantDead = plant->IsPlantDead;
    if (isPlantDead) {
        // The item's own reason wins; the plant's localization key is used only when that is
        // empty.
        std::string reason = creature.item ? creature.item->GetPlantDeathReason() : std::string();
        if (reason.empty() && !plant->plantDeathReasonKey.empty())
            reason = LocalizedTexts::Get(plant->plantDeathReasonKey);
        if (!deadShown) Show(deadLabel, deadShown, true, reason);
        if (maxSizeShown) Show(maxSizeLabel, maxSizeShown, false);
        if (noPlaceShown) Show(noPlaceToGrowLabel, noPlaceShown, false);
        return;
    }
    if (deadShown) Show(deadLabel, deadShown, false);
    const InspectorGuiManager* manager = inspectorGuiManager.get();
    const bool blocked = manager && (manager->GetIsPlantTouchGlass() || manager->GetIsPlantTouchTopOfWater());
    // The size note has priority, so this one waits while it is shown. Without a manager the plant
    // counts as not blocked.
    if (blocked && !maxSizeShown && !noPlaceShown)
        Show(noPlaceToGrowLabel, noPlaceShown, true, LocalizedTexts::Get("PlantCantGrowMore"));
    if (!blocked && noPlaceShown) Show(noPlaceToGrowLabel, noPlaceShown, false);
    const bool top = plant->SatisfactionModule().IsMaxLevel();
    // A blocked plant that reaches its top level swaps the notes within this pass. If it later
    // leaves that level while still blocked, the size note goes first and the other returns on the
    // next update.
    if (top && !maxSizeShown) {
        Show(maxSizeLabel, maxSizeShown, true, LocalizedTexts::Get("PlantMaxSizeDescription"));
        if (noPlaceShown) Show(noPlaceToGrowLabel, noPlaceShown, false);
    }
    if (!top && maxSizeShown) Show(maxSizeLabel, maxSizeShown, false);
}

}  // namespace game

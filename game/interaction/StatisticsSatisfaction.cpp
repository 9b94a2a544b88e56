/*
 * Reads the inspected fish afresh every frame and turns its satisfaction rate into a number and a
 * pointer position; without a fish it returns early and the last values stay.
 */
#include "game/interaction/StatisticsSatisfaction.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/creatures/SchoolChild.h"
#include "game/interaction/FishStatisticRange.h"
#include "game/interaction/InspectedCreature.h"
#include "game/localization/CountedTexts.h"

namespace game {

void StatisticsSatisfaction::Update() {
    const InspectedCreature creature = InspectedCreature::Of(inspectorGuiManager.get());
    const SchoolChild* fish = creature.fish;
    if (!fish) return;
    const SatisfactionModule& module = fish->SatisfactionModule();
    // A dead fish reads 0 whatever its module reports. With a maximum of 5 and a panel 200 wide, a
    // rate of 2 puts PointerX at 2 / 5 × 200 = 80.
    _currentSatisfaction = fish->CatchFish().IsFishDead ? 0.0f : module.GetSatisfactionIncrease();
    _maxSatisfactionIncrease = static_cast<float>(module.MaxSatisfactionIncrease);
    if (pointerValueLabel) {
        pointerValueLabel->SetText(CountedTexts::Number(_currentSatisfaction));
    }
    FishStatisticRange::PlacePointer(pointerRectTransform.get(), panelRectTransform.get(),
                                     PointerX(FishStatisticRange::Width(panelRectTransform.get())));
}

}  // namespace game

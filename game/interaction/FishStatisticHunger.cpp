/*
 * Copies the inspected fish's food, capacity and top-level state into fields each frame, then
 * updates the labels and the pointer from them. The shown flags remember which labels are on, so
 * the living-fish branches switch a label only when its state changes. Pointer placement and track
 * width come from FishStatisticRange's static helpers.
 */
#include "game/interaction/FishStatisticHunger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/aquarium/InspectItem.h"
#include "game/creatures/SchoolChild.h"
#include "game/interaction/FishStatisticRange.h"
#include "game/interaction/InspectedCreature.h"
#include "game/localization/CountedTexts.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

std::string FishStatisticHunger::ShareText(float share) {
    std::string text = CountedTexts::Number(share);
    if (LocalizedTexts::CurrentLanguage() == "Polish") std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

void FishStatisticHunger::Update() {
    const InspectedCreature creature = InspectedCreature::Of(inspectorGuiManager.get());
    SchoolChild* fish = creature.fish;
    // With no fish inspected, the labels, flags and pointer stay as the last frame left them.
    if (!fish) return;
    currentHunger = fish->FishHungerLvl;
    maxHunger = fish->MaxFishHungerLvl();
    isFishMaxSize = fish->SatisfactionModule().IsMaxLevel();
    const bool dead = fish->CatchFish().IsFishDead;
    if (!dead) canShowMaxSizeLabel = true;

    auto show = [](const engine::Ref<engine::Text>& label, bool visible) {
        if (label) label->gameObject()->SetActive(visible);
    };
    if (canShowMaxSizeLabel) {
        if (isFishMaxSize && !fishMaxSizeLabelShowed) {
            show(fishMaxSizeLabel, true);
            fishMaxSizeLabelShowed = true;
        } else if (!isFishMaxSize && fishMaxSizeLabelShowed) {
            show(fishMaxSizeLabel, false);
            fishMaxSizeLabelShowed = false;
        }
    }
    // This runs after the grown-label block so that death wins: a label switched on above in the
    // same frame is hidden again here.
    if (dead) {
        deadFishLabelText = creature.item ? creature.item->GetFishDeathReason() : std::string();
        if (deadFishLabelText.empty()) deadFishLabelText = LocalizedTexts::Get("DeadFishInspect");
        if (deadFishLabel) deadFishLabel->SetText(deadFishLabelText);
        if (!isDeadLabelShowed) show(deadFishLabel, true);
        isDeadLabelShowed = true;
        show(fishMaxSizeLabel, false);
        fishMaxSizeLabelShowed = false;
        // Keeps the grown label off while the fish is dead. A living fish sets this true again,
        // and the cleared shown flag lets the label return.
        canShowMaxSizeLabel = false;
    } else if (isDeadLabelShowed) {
        show(deadFishLabel, false);
        isDeadLabelShowed = false;
    }

    if (pointerValueLabel)
        pointerValueLabel->SetText(ShareText(
            fish->SatisfactionModule().GetSatisfactionByCondition(SatisfactionModule::SatisfactionCondition::Hunger)));
    // Food 50 of 200 on a track 300 wide gives x = 75.
    FishStatisticRange::PlacePointer(pointerRectTransform.get(), panelRectTransform.get(),
                                     PointerX(FishStatisticRange::Width(panelRectTransform.get())));
}

}  // namespace game

#include "game/interaction/FishStatisticHunger.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/aquarium/InspectItem.h"
#include "game/creatures/SchoolChild.h"
#include "game/interaction/InspectedCreature.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

std::string FishStatisticHunger::ShareText(float share) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, share).ptr;
    std::string text(buffer, end);
    if (LocalizedTexts::CurrentLanguage() == "Polish") std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

void FishStatisticHunger::Update() {
    const InspectedCreature creature = InspectedCreature::Of(inspectorGuiManager.get());
    SchoolChild* fish = creature.fish;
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
    if (dead) {
        deadFishLabelText = creature.item ? creature.item->GetFishDeathReason() : std::string();
        if (deadFishLabelText.empty()) deadFishLabelText = LocalizedTexts::Get("DeadFishInspect");
        if (deadFishLabel) deadFishLabel->SetText(deadFishLabelText);
        if (!isDeadLabelShowed) show(deadFishLabel, true);
        isDeadLabelShowed = true;
        show(fishMaxSizeLabel, false);
        fishMaxSizeLabelShowed = false;
        canShowMaxSizeLabel = false;
    } else if (isDeadLabelShowed) {
        show(deadFishLabel, false);
        isDeadLabelShowed = false;
    }

    if (pointerValueLabel)
        pointerValueLabel->SetText(
            ShareText(fish->SatisfactionModule().GetSatisfactionByCondition(SatisfactionModule::SatisfactionCondition::Hunger)));
    if (engine::RectTransform* pointer = pointerRectTransform.get()) {
        const float width = panelRectTransform ? panelRectTransform->rect().width : 0.0f;
        pointer->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        pointer->SetAnchoredPosition({std::clamp(PointerX(width), 0.0f, width), 0.0f});
    }
}

}  // namespace game

#include "game/interaction/StatisticsSatisfaction.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/creatures/SchoolChild.h"
#include "game/interaction/InspectedCreature.h"

namespace game {

void StatisticsSatisfaction::Update() {
    const InspectedCreature creature = InspectedCreature::Of(inspectorGuiManager.get());
    const SchoolChild* fish = creature.fish;
    if (!fish) return;
    const SatisfactionModule& module = fish->SatisfactionModule();
    _currentSatisfaction = fish->CatchFish().IsFishDead ? 0.0f : module.GetSatisfactionIncrease();
    _maxSatisfactionIncrease = static_cast<float>(module.MaxSatisfactionIncrease);
    if (pointerValueLabel) {
        // The invariant form: "." and no more digits than the value needs.
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, _currentSatisfaction).ptr;
        pointerValueLabel->SetText(std::string(buffer, end));
    }
    if (engine::RectTransform* pointer = pointerRectTransform.get()) {
        const float width = panelRectTransform ? panelRectTransform->rect().width : 0.0f;
        pointer->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        pointer->SetAnchoredPosition({std::clamp(PointerX(width), 0.0f, width), 0.0f});
    }
}

}  // namespace game

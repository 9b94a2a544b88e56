/*
 * Turns a species range and a tank value into positions along a track. SetOpenInspector fixes the
 * scale and the band's ends, and must run before the band means anything; Update then reads the
 * current value through the subclass hooks and Place lays out band and pointer again from the
 * stored fields. Recomputing each frame keeps both in step with the panel's current width.
 */
#include "game/interaction/FishStatisticRange.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/aquarium/TankController.h"
#include "game/data/AquariumSO.h"
#include "game/interaction/InspectedCreature.h"
#include "game/interaction/InspectorGuiManager.h"

namespace game {

void FishStatisticRange::SetOpenInspector(float min, float max) {
    if (IsCount()) {
        const InspectedCreature fish = InspectedCreature::Of(inspectorGuiManager.get());
        // Without a tank the previous gauge top serves as the limit. An unknown limit of 0 leaves
        // min + 1 as the top.
        const float limit = fish.tank ? static_cast<float>(TankLimit(*fish.tank)) : maxGaugeValue;
        // The band always has room to start inside the gauge, even when the tank can never hold
        // the species' minimum (12 companions in a tank for 10: 0..13).
        maxGaugeValue = std::max(limit, min + 1.0f);
        minSpeciesValue = std::min(min, maxGaugeValue);
        // With a limit of 10 and a species range of 12 to 15, the top becomes 13 and the band
        // covers 12 to 13.
        maxSpeciesValue = std::min(max, maxGaugeValue);
    } else {
        minSpeciesValue = min;
        maxSpeciesValue = max;
    }
    if (minValueLabel) minValueLabel->SetText(EndLabel(static_cast<int>(minSpeciesValue)));
    if (maxValueLabel) maxValueLabel->SetText(EndLabel(static_cast<int>(maxSpeciesValue)));
    Place();
}

float FishStatisticRange::BandLeft(float width) const {
    const float span = maxGaugeValue - minGaugeValue;
    return span > 0.0f ? width * (minSpeciesValue - minGaugeValue) / span : 0.0f;
}

// An offset from the panel's right edge, not a position from the left: on a 0 to 20 gauge 200
// wide, a species maximum of 15 gives -50.
float FishStatisticRange::BandRight(float width) const {
    const float span = maxGaugeValue - minGaugeValue;
    return span > 0.0f ? width * (maxSpeciesValue - maxGaugeValue) / span : 0.0f;
}

float FishStatisticRange::PointerX(float width) const {
    const float value = static_cast<float>(currentValue);
    if (IsCount()) return maxGaugeValue > 0.0f ? value / maxGaugeValue * width : 0.0f;
    const float span = maxGaugeValue - minGaugeValue;
    // On the 14 to 35 scale with a width of 210, a value of 25 lands at 110.
    return span > 0.0f ? width * (value - minGaugeValue) / span : 0.0f;
}

float FishStatisticRange::Width(const engine::RectTransform* panel) { return panel ? panel->rect().width : 0.0f; }

void FishStatisticRange::PlacePointer(engine::RectTransform* pointer, const engine::RectTransform* panel, float x) {
    if (!pointer) return;
    // Both anchors sit at the left edge's middle, so x counts from the left end of the track.
    pointer->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    // On the track, even for a value past either end.
    pointer->SetAnchoredPosition({std::clamp(x, 0.0f, Width(panel)), 0.0f});
}

void FishStatisticRange::Place() {
    const float width = Width(panelRectTransform.get());
    if (engine::RectTransform* band = rangeRectTransform.get()) {
        band->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        band->SetOffsetMin({BandLeft(width), 0.0f});
        // A species maximum above the gauge's top gives a positive offset; capping it at 0 stops
        // the band at the panel's right edge.
        band->SetOffsetMax({std::min(BandRight(width), 0.0f), 0.0f});
    }
    PlacePointer(pointerRectTransform.get(), panelRectTransform.get(), PointerX(width));
}

void FishStatisticRange::Update() {
    const InspectedCreature creature = InspectedCreature::Of(inspectorGuiManager.get());
    // The tank test must come before CurrentValue, whose overrides use the tank without checking
    // it.
    if (!creature.tank || !Follows(creature)) return;
    currentValue = CurrentValue(creature);
    if (pointerValueLabel) pointerValueLabel->SetText(Label(currentValue));
    Place();
    AfterUpdate(creature);
}

bool FishStatisticRange::Follows(const InspectedCreature& creature) const { return creature.fish != nullptr; }

std::string FishStatisticRange::Label(int value) const { return std::to_string(value); }

}  // namespace game

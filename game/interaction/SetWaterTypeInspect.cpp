/*
 * Sets each badge on or off on every call, so nothing stays visible from the object shown before.
 * Without a species all three diet badges are hidden.
 */
#include "game/interaction/SetWaterTypeInspect.h"

#include "engine/ui/Text.h"
#include "game/data/FishScriptable.h"

namespace game {

namespace {
void ShowIf(engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void SetWaterTypeInspect::Show(const std::string& waterType, const FishScriptable* species, int capacity) {
    ShowIf(freshIcon, waterType == "F");
    ShowIf(saltIcon, waterType == "S");
    ShowIf(carnivorousIcon, species && species->IsCarnivorous());
    ShowIf(plantIcon, species && species->IsHerbivorous());
    ShowIf(omnivorousIcon, species && species->IsOmnivorous());
    ShowIf(requiredAquariumCapacityRoot, capacity > 0);
    // At 0 the label keeps its previous text, since its root has just been hidden.
    if (capacity > 0 && requiredAquariumCapacityLabel)
        requiredAquariumCapacityLabel->SetText(std::to_string(capacity) + "L");
}

}  // namespace game

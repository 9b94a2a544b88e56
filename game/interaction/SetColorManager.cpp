/*
 * Keeps the inspected lamp in one static reference and announces changes to it.
 * setCurrentLightInspect stores the lamp and raises the event, and enabled managers answer by
 * writing the lamp's colour name.
 */
#include "game/interaction/SetColorManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "game/aquarium/LampColorInfo.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

engine::Action<>& SetColorManager::CurrentLightChanged() {
    static engine::Action<> changed;
    return changed;
}

void SetColorManager::setCurrentLightInspect(engine::Light* light) {
    // Stored before the event is raised, because listeners read currentLight and get no argument.
    currentLight = light;
    CurrentLightChanged().Invoke();
}

void SetColorManager::OnEnable() {
    CurrentLightChanged().Add([this] { ShowCurrentColorName(); }, this);
    if (dropDown) dropDown->SetActive(false);
    // Catches up with a lamp chosen while this component was disabled and not listening.
    ShowCurrentColorName();
}

void SetColorManager::OnDisable() { CurrentLightChanged().RemoveOwner(this); }

void SetColorManager::ShowCurrentColorName() {
    engine::Text* label = activeColorText.get();
    engine::Light* lamp = currentLight.get();
    if (!label || !lamp) return;
    // A lamp without colour information clears the label, while having no lamp leaves the old
    // text.
    const LampColorInfo* info = lamp->GetComponentInParent<LampColorInfo>();
    label->SetText(info ? LocalizedTexts::Get(info->currentColorName) : std::string());
}

void SetColorManager::EnableDropDownList() {
    if (dropDown) dropDown->SetActive(true);
}

void SetColorManager::ToggleDropDownList() {
    if (dropDown) dropDown->SetActive(!dropDown->activeSelf());
}

}  // namespace game

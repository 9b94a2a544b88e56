/*
 * Keeps a slider and the inspected lamp's intensity in step. A change of lamp flows from
 * SetColorManager to the slider, and a slider change flows back to the lamp.
 */
#include "game/interaction/SetLightPower.h"

#include "engine/render/Light.h"
#include "engine/ui/Slider.h"
#include "game/interaction/SetColorManager.h"

namespace game {

void SetLightPower::OnEnable() {
    SetColorManager::CurrentLightChanged().Add([this] { FollowInspectedLamp(); }, this);
    if (engine::Slider* s = slider.get()) s->onValueChanged.Add([this](float) { ChangeLightPower(); }, this);
    FollowInspectedLamp();
}

void SetLightPower::OnDisable() {
    SetColorManager::CurrentLightChanged().RemoveOwner(this);
    if (engine::Slider* s = slider.get()) s->onValueChanged.RemoveOwner(this);
}

void SetLightPower::FollowInspectedLamp() {
    currentLight = SetColorManager::currentLight;
    // Set without notifying, so showing a lamp's intensity does not write it back through
    // ChangeLightPower. With no lamp the slider keeps its position.
    if (engine::Slider* s = slider.get(); s && currentLight) s->SetValueWithoutNotify(currentLight->intensity());
}

void SetLightPower::ChangeLightPower() {
    if (engine::Light* lamp = currentLight.get(); lamp && slider) lamp->SetIntensity(slider->value());
}

}  // namespace game

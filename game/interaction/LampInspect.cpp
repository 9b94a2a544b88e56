/*
 * Ties a light to the inspection component on the same object. Awake registers a handler with this
 * lamp as its owner and OnDestroy removes it by that owner, because the handler captures the lamp
 * and must not outlive it.
 */
#include "game/interaction/LampInspect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "game/aquarium/InspectItem.h"
#include "game/interaction/SetColorManager.h"

namespace game {

void LampInspect::Awake() {
    if (!lamp) lamp = GetComponentInChildren<engine::Light>(true);
    inspectItem_ = GetComponent<InspectItem>();
    if (!inspectItem_) {
        engine::Log::Warning(gameObject()->name() + " is a lamp without an inspection component; its options never show");
        return;
    }
    inspectItem_->lampOption = true;
    inspectItem_->onInspect.Add([this] { SetColorManager::setCurrentLightInspect(lamp.get()); }, this);
}

void LampInspect::OnDestroy() {
    if (InspectItem* item = inspectItem_.get()) item->onInspect.RemoveOwner(this);
    // Another lamp may have been inspected since, so the shared light is cleared only when it is
    // still this one.
    if (SetColorManager::currentLight && SetColorManager::currentLight.get() == lamp.get())
        SetColorManager::setCurrentLightInspect(nullptr);
}

}  // namespace game

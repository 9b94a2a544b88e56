/*
 * Raises eventWhenEnabled through a delayed message: the constructor binds the name
 * "SwitchOnDevice" and Start schedules that same name, so the two strings must match.
 */
#include "game/aquarium/EnableInspectorAction.h"

#include "engine/core/GameObject.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectItem.h"
#include "game/services/AudioManager.h"

namespace game {

EnableInspectorAction::EnableInspectorAction() {
    RegisterMessage("SwitchOnDevice", [this] { eventWhenEnabled.Invoke(); });
}

void EnableInspectorAction::Start() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    if (!inspectItem) inspectItem = GetComponent<InspectItem>();
    const GrabItem* grab = GetComponent<GrabItem>();
    // Placement is tested once, here, and not again when the delay ends; without a GrabItem
    // nothing is scheduled.
    if (grab && grab->CheckObjectIsInCorrectPlace()) Invoke("SwitchOnDevice", SwitchOnDelay);
}

void EnableInspectorAction::PlaySound(std::string_view soundName) {
    if (AudioManager* audio = AudioManager::audioManagerInstance.get()) audio->PlaySound(soundName, audioSource.get());
}

}  // namespace game

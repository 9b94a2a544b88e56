/*
 * Resolves an audio source once in Awake, then filters collisions down to those with a GrabItem
 * that is not a plant.
 */
#include "game/interaction/ItemDropSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/aquarium/GrabItem.h"
#include "game/services/AudioManager.h"

namespace game {

void ItemDropSound::Awake() {
    // A source assigned beforehand is kept.
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void ItemDropSound::OnCollisionEnter(const engine::Collision& collision) {
    // The item's GrabItem sits on the object of the collider that struck (its body's object).
    GrabItem* grab = collision.collider ? collision.collider->gameObject()->GetComponent<GrabItem>() : nullptr;
    // Second try, on the collision's own object, for when the struck collider is missing or its
    // object carries no GrabItem.
    if (!grab && collision.gameObject) grab = collision.gameObject->GetComponent<GrabItem>();
    if (!grab || grab->isPlantObject) return;
    if (AudioManager* manager = AudioManager::audioManagerInstance.get()) manager->PlaySoundOneShot("HitBackground", audioSource.get());
}

}  // namespace game

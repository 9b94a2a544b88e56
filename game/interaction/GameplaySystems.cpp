/*
 * Holds the shared instance: the first to wake claims it, and OnDestroy clears it just for the
 * holder, so a rejected duplicate cannot wipe it.
 */
#include "game/interaction/GameplaySystems.h"

#include "engine/core/GameObject.h"

namespace game {

engine::Ref<GameplaySystems> GameplaySystems::_instance;

engine::StaticReset GameplaySystems::_resetInstance([] { _instance = nullptr; });

void GameplaySystems::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
}

void GameplaySystems::OnDestroy() {
    if (_instance.get() == this) _instance = nullptr;
}

}  // namespace game

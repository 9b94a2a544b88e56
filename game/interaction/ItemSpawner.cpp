/*
 * Answers where a new item should appear, reading only the front entry of the list; later entries
 * are never consulted.
 */
#include "game/interaction/ItemSpawner.h"

#include "engine/core/Log.h"

namespace game {

engine::Vector3 ItemSpawner::GetNextSpawnPoint() const {
    if (spawnerArray.empty() || !spawnerArray.front()) {
        engine::Log::Error("Item spawner has no spawn point");
        return transform()->position();
    }
    return spawnerArray.front()->position();
}

}  // namespace game

/*
 * Turns one dirt level into visible stages. Enabling picks a random level and Clean lowers it;
 * neither touches the stage objects, because Update applies the current level to them on each
 * call.
 */
#include "game/aquarium/Dirt.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

void Dirt::OnEnable() { _dirtnessLevel = engine::Random::Range(0, _maxDirtnessLevel + 1); }

void Dirt::Update() { EnableDirtnessLevel(_dirtnessLevel); }

void Dirt::Clean(int cleaningPower) { _dirtnessLevel = std::max(0, _dirtnessLevel - cleaningPower); }

void Dirt::EnableDirtnessLevel(int level) {
    if (level < 0 || level > _maxDirtnessLevel) {
        engine::Log::Warning("Desired dirtness level is out of range");
        return;
    }
    // An empty slot is skipped, so its level shows no stage.
    for (size_t i = 0; i < _dirtnessLevels.size(); ++i)
        if (engine::GameObject* stage = _dirtnessLevels[i].get()) stage->SetActive(static_cast<int>(i) == level);
}

}  // namespace game

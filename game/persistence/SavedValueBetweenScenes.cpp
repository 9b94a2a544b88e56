#include "game/persistence/SavedValueBetweenScenes.h"

#include "engine/core/Statics.h"

namespace game {

int SavedValueBetweenScenes::SpeedAcceleration = 1;

namespace {
engine::StaticReset g_reset([] { SavedValueBetweenScenes::SpeedAcceleration = 1; });
}

}  // namespace game

/*
 * Defines the two static references to the current bench tank and registers a reset that empties
 * both together.
 */
#include "game/aquarium/DesignerBenchEMpty.h"

#include "engine/core/Statics.h"
#include "game/aquarium/TankController.h"

namespace game {

engine::Ref<engine::GameObject> DesignerBenchEMpty::DesignerAquarium;
engine::Ref<TankController> DesignerBenchEMpty::DesignerAquariumScript;

namespace {
engine::StaticReset g_reset([] {
    DesignerBenchEMpty::DesignerAquarium = nullptr;
    DesignerBenchEMpty::DesignerAquariumScript = nullptr;
});
}

}  // namespace game

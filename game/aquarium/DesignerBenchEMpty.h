#pragma once
// The designer bench: which tank is the current one. The shop, the HUD, the statistics panels and
// selling work on this tank. Both references read empty when there is no tank on the bench.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class TankController;

class DesignerBenchEMpty : public engine::Component {
public:
    static engine::Ref<engine::GameObject> DesignerAquarium;
    static engine::Ref<game::TankController> DesignerAquariumScript;
};

}  // namespace game

#pragma once
// Turning an object under water with the pointer (a tool's entry points): while turning, the
// pointer's horizontal axis ("Mouse X") turns the object about its own vertical axis and its
// vertical axis ("Mouse Y") about its own horizontal axis, 130 degrees per second per unit of axis.
// Cleaning it lets the tool be left.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class MoveItemUnderWater : public engine::Component {
public:
    static constexpr float DegreesPerSecond = 130.0f;

    bool canMoveItem = false;
    engine::Ref<engine::Transform> objectToMove;
    bool canExit = false;

    void Update() override;

    void StartMoveItemUnderWater(engine::Transform* currentObject);
    void EndMoveItemUnderWater() { canMoveItem = false; }
    void ItemIsCleaned() { canExit = true; }
    bool GetCanExitFormCleaning() const { return canExit; }
};

}  // namespace game

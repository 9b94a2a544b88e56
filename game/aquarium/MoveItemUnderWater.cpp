/*
 * Turns the chosen object each frame by the pointer's movement while turning is switched on.
 */
#include "game/aquarium/MoveItemUnderWater.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace game {

void MoveItemUnderWater::StartMoveItemUnderWater(engine::Transform* currentObject) {
    // Starting again clears canExit, so ItemIsCleaned must be called anew for each object.
    objectToMove = currentObject;
    canExit = false;
    canMoveItem = true;
}

void MoveItemUnderWater::Update() {
    engine::Transform* t = objectToMove.get();
    if (!canMoveItem || !t) return;
    // An axis of 0.5 over a 0.02 s frame turns the object 1.3 degrees.
    const float step = DegreesPerSecond * engine::Time::deltaTime();
    t->Rotate(engine::Vector3::up(), engine::Input::GetAxis("Mouse X") * step, engine::Space::Self);
    t->Rotate(engine::Vector3::right(), engine::Input::GetAxis("Mouse Y") * step, engine::Space::Self);
}

}  // namespace game

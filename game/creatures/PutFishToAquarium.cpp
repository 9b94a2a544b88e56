/*
 * Creates the template named by fishToPut at the throw point and prepares it in a fixed order:
 * size, registration, activation, then physics. Each stage that needs a component is skipped if
 * the object lacks it, and a missing throw point is logged.
 */
#include "game/creatures/PutFishToAquarium.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "game/creatures/AddNewFish.h"
#include "game/creatures/SchoolChild.h"

namespace game {

void PutFishToAquarium::StartFishPutting(const std::string& newFishToPut) {
    fishToPut = newFishToPut;
    ReleaseFish();
}

engine::GameObject* PutFishToAquarium::ReleaseFish() {
    const engine::Transform* point = throwFishPosition.get();
    if (!point) {
        engine::Log::Error("Fish throw point is missing");
        return nullptr;
    }
    // Multiplied on the right, the turn is about the throw point's own y axis, whatever way the
    // point faces.
    const engine::Quaternion rotation = point->rotation() * engine::Quaternion::Euler(0.0f, -90.0f, 0.0f);
    engine::GameObject* thrown = engine::Runtime::Get().Instantiate(fishToPut, point->position(), rotation);
    if (!thrown) return nullptr;

    if (SchoolChild* fish = thrown->GetComponentInChildren<SchoolChild>(true)) {
        thrown->transform()->SetLocalScale(fish->GetAndSetStartCurrentFishSize());
    }
    if (AddNewFish* adder = thrown->GetComponent<AddNewFish>()) {
        adder->Initialize();
        adder->SetEnabled(true);
        // The instance already carries the template's cost and water type.
        adder->RegisterFish();
    }
    // Activated only after scaling and registering, so the object becomes active at its final
    // size.
    thrown->SetActive(true);
    if (auto* body = thrown->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
    return thrown;
}

}  // namespace game

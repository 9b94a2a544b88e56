#pragma once
// Stocking one tank: a bought fish is thrown in from the throw point (see AddNewFish).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class PutFishToAquarium : public engine::Component {
public:
    engine::Ref<engine::Transform> throwFishPosition;
    std::string fishToPut;  // template name of the thrown object

    // Stores the template and releases the fish at once.
    void StartFishPutting(const std::string& newFishToPut);
    // The thrown object (nullptr when the template is missing).
    engine::GameObject* ReleaseFish();
};

}  // namespace game

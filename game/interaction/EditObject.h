#pragma once
// The inspector's move button: closes the inspector and picks the inspected placed object up again
// for placement at its current cost (rounded) and its current scale.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class InspectorGuiManager;
class InAquariumPlacementController;

class EditObject : public engine::Component {
public:
    engine::Ref<game::InspectorGuiManager> inspectorGuiManager;
    engine::Ref<game::InAquariumPlacementController> inAquariumPlacementController;

    void Awake() override;
    void Edit();
};

}  // namespace game

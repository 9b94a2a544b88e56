#pragma once
// Whether the game is in object inspection mode, as a flag others can watch: the started event sets
// it, the ended event (also raised by Escape) clears it. It starts cleared, announcing the change.
#include "engine/core/Component.h"
#include "engine/core/GameEvent.h"
#include "engine/core/Variable.h"

namespace game {

class ObjectInspectionSystem : public engine::Component {
public:
    engine::GameEvent _onObjectInspectionStarted{"ObjectInspectionStarted"};
    engine::GameEvent _onObjectInspectionEnded{"ObjectInspectionEnded"};
    engine::BooleanVariable _isObjectInspectionModeActive{"IsObjectInspectionModeActive", false};

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace game

#pragma once
// The secondary mouse button puts the equipped item away (unless the glass is being cleaned).
#include "engine/core/Component.h"
#include "engine/core/Variable.h"

namespace game {

class ItemInstance;

class ItemsController : public engine::Component {
public:
    game::ItemInstance* CurrentItem = nullptr;
    engine::BooleanVariable* _isGlassCleaningModeActive = nullptr;

    void Update() override;
};

}  // namespace game

#pragma once
// The scene's gameplay systems, reached from anywhere through Get: the placement controller and the
// outline manager. One per scene; a second one destroys its own object when created.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/interaction/OutlineManager.h"

namespace game {

class InAquariumPlacementController;

class GameplaySystems : public engine::SingleInstance<GameplaySystems> {
public:
    static GameplaySystems* Get() { return Current(); }

    engine::Ref<game::InAquariumPlacementController> inAquariumPlacementController;

    game::InAquariumPlacementController* InAquariumPlacementController() const {
        return inAquariumPlacementController.get();
    }
    game::OutlineManager& OutlineManager() { return *_outlineManager; }

private:
    std::unique_ptr<game::OutlineManager> _outlineManager = std::make_unique<game::OutlineManager>();
};

}  // namespace game

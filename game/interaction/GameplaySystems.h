#pragma once
// The scene's gameplay systems, reached from anywhere through Get: the placement controller and the
// outline manager. One per scene; a second one destroys its own object when created.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "game/interaction/OutlineManager.h"

namespace game {

class InAquariumPlacementController;

class GameplaySystems : public engine::Component {
public:
    static GameplaySystems* Get() { return _instance.get(); }

    engine::Ref<game::InAquariumPlacementController> inAquariumPlacementController;

    game::InAquariumPlacementController* InAquariumPlacementController() const {
        return inAquariumPlacementController.get();
    }
    game::OutlineManager& OutlineManager() { return *_outlineManager; }

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<GameplaySystems> _instance;
    static engine::StaticReset _resetInstance;
    std::unique_ptr<game::OutlineManager> _outlineManager = std::make_unique<game::OutlineManager>();
};

}  // namespace game

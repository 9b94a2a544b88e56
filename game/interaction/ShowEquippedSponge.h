#pragma once
// The hand-held sponge's look: shown exactly while the equipped item is the sponge item, hidden while
// the glass is being cleaned (the sponge on the pane is shown then), looked at again when the
// equipped item changes and when cleaning stops or ends.
#include "engine/core/Component.h"
#include "engine/core/GameEvent.h"
#include "engine/core/Ref.h"
#include "game/aquarium/GlassCleaningAssets.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Item;
class ItemInstance;

class ShowEquippedSponge : public engine::Component {
public:
    game::ItemInstance* _onEquippedItemChanged = nullptr;  // notifies through OnInstanceChanged
    engine::GameEvent* _onGlassCleaningStarted = nullptr;
    engine::GameEvent* _onGlassCleaningStopped = nullptr;
    engine::GameEvent* _onGlassCleaningEnded = nullptr;
    game::ItemInstance* _currentlyEquippedItem = nullptr;
    const game::Item* _sponge = nullptr;
    engine::Ref<engine::MeshRenderer> _renderer;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows the renderer exactly when the equipped item is the sponge.
    void Refresh();

private:
    int _changedId = 0;
    GlassCleaningListeners _listeners;
};

}  // namespace game

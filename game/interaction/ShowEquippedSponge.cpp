#include "game/interaction/ShowEquippedSponge.h"

#include "engine/render/MeshRenderer.h"
#include "game/data/ItemInstance.h"

namespace game {

void ShowEquippedSponge::Awake() {
    if (!_renderer) _renderer = GetComponent<engine::MeshRenderer>();
    if (!_onEquippedItemChanged) _onEquippedItemChanged = _currentlyEquippedItem;
}

void ShowEquippedSponge::OnEnable() {
    if (_onEquippedItemChanged) _changedId = _onEquippedItemChanged->OnInstanceChanged.Add([this](Item*) { Refresh(); }, this);
    if (_onGlassCleaningStarted) _startedId = _onGlassCleaningStarted->Add([this] {
        if (_renderer) _renderer->SetEnabled(false);
    }, this);
    if (_onGlassCleaningStopped) _stoppedId = _onGlassCleaningStopped->Add([this] { Refresh(); }, this);
    if (_onGlassCleaningEnded) _endedId = _onGlassCleaningEnded->Add([this] { Refresh(); }, this);
    Refresh();
}

void ShowEquippedSponge::OnDisable() {
    if (_onEquippedItemChanged) _onEquippedItemChanged->OnInstanceChanged.Remove(_changedId);
    if (_onGlassCleaningStarted) _onGlassCleaningStarted->Remove(_startedId);
    if (_onGlassCleaningStopped) _onGlassCleaningStopped->Remove(_stoppedId);
    if (_onGlassCleaningEnded) _onGlassCleaningEnded->Remove(_endedId);
}

void ShowEquippedSponge::Refresh() {
    if (!_renderer) return;
    const Item* equipped = _currentlyEquippedItem ? _currentlyEquippedItem->Instance() : nullptr;
    _renderer->SetEnabled(_sponge != nullptr && equipped == _sponge);
}

}  // namespace game

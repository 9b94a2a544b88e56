/*
 * Switches one renderer according to the equipped item and the glass cleaning events. The start of
 * cleaning hides it directly; the other events go through Refresh, which compares the items
 * afresh.
 */
#include "game/interaction/ShowEquippedSponge.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/ItemInstance.h"

namespace game {

void ShowEquippedSponge::Awake() {
    if (!_renderer) _renderer = GetComponent<engine::MeshRenderer>();
    // With no separate notifier assigned, the equipped item itself reports its changes.
    if (!_onEquippedItemChanged) _onEquippedItemChanged = _currentlyEquippedItem;
}

void ShowEquippedSponge::OnEnable() {
    if (_onEquippedItemChanged) _changedId = _onEquippedItemChanged->OnInstanceChanged.Add([this](Item*) { Refresh(); }, this);
    _listeners.Add(
        _onGlassCleaningStarted, _onGlassCleaningStopped, _onGlassCleaningEnded,
        [this] {
            if (_renderer) _renderer->SetEnabled(false);
        },
        [this] { Refresh(); }, [this] { Refresh(); });
    // Changes made while disabled were not heard, so the state is read once here.
    Refresh();
}

void ShowEquippedSponge::OnDisable() {
    if (_onEquippedItemChanged) _onEquippedItemChanged->OnInstanceChanged.Remove(_changedId);
    _listeners.Remove();
}

void ShowEquippedSponge::Refresh() {
    if (!_renderer) return;
    const Item* equipped = _currentlyEquippedItem ? _currentlyEquippedItem->Instance() : nullptr;
    // The null test matters: an empty hand and an unassigned sponge would otherwise compare equal
    // and show the renderer.
    _renderer->SetEnabled(_sponge != nullptr && equipped == _sponge);
}

}  // namespace game

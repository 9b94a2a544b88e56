/*
 * Drives one text line from glass-cleaning events and equipment changes. Enabling subscribes and
 * stores the returned ids, disabling uses them to unsubscribe, and whichever event came last
 * decides the text.
 */
#include "game/interaction/GUIControlTips.h"

#include <typeinfo>

#include "engine/ui/Text.h"
#include "game/data/ItemInstance.h"
#include "game/data/PlaceableItem.h"

namespace game {

void GUIControlTips::Awake() { SetText(""); }

void GUIControlTips::SetText(const std::string& text) {
    if (engine::Text* t = _text.get()) t->SetText(text);
}

void GUIControlTips::OnEnable() {
    engine::Ref<GUIControlTips> self = this;
    if (_onGlassCleaningStarted) {
        // The id is kept because OnDisable needs it to remove this listener; otherwise each
        // enabling would leave another one behind.
        _started = _onGlassCleaningStarted->Add([self] {
            if (self && self->_stopCleaningGlassStringVariable) self->SetText(self->_stopCleaningGlassStringVariable->Value());
        });
    }
    if (_onGlassCleaningStopped) _stopped = _onGlassCleaningStopped->Add([self] { if (self) self->SetText(""); });
    if (_onGlassCleaningEnded) _ended = _onGlassCleaningEnded->Add([self] { if (self) self->SetText(""); });
    if (_currentyEquippedItem) {
        // The item passed in is ignored: the change is only a signal, and the handler reads
        // _currentItem instead.
        _equipped = _currentyEquippedItem->OnInstanceChanged.Add([self](Item*) { if (self) self->OnEquippedChanged(); });
    }
}

void GUIControlTips::OnDisable() {
    if (_onGlassCleaningStarted) _onGlassCleaningStarted->Remove(_started);
    if (_onGlassCleaningStopped) _onGlassCleaningStopped->Remove(_stopped);
    if (_onGlassCleaningEnded) _onGlassCleaningEnded->Remove(_ended);
    if (_currentyEquippedItem) _currentyEquippedItem->OnInstanceChanged.Remove(_equipped);
}

void GUIControlTips::OnEquippedChanged() {
    // Clearing first means an empty slot or an item without a tip leaves no old text behind.
    SetText("");
    Item* item = _currentItem ? _currentItem->Instance() : nullptr;
    // Only a plain placeable item (not a tank, fish, food or plant) has a placing tip.
    if (item && typeid(*item) == typeid(PlaceableItem) && _placeObjectTip) SetText(_placeObjectTip->Value());
}

}  // namespace game

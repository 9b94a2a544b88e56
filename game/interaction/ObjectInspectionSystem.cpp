/*
 * Turns a pair of events into one watchable flag. Escape does not touch the flag itself but raises
 * the ended event, so every listener of that event hears of it too, even when no inspection is
 * running.
 */
#include "game/interaction/ObjectInspectionSystem.h"

#include "engine/input/Input.h"

namespace game {

void ObjectInspectionSystem::Awake() {
    _onObjectInspectionStarted.Add([this] { _isObjectInspectionModeActive.SetValue(true); }, this);
    _onObjectInspectionEnded.Add([this] { _isObjectInspectionModeActive.SetValue(false); }, this);
    _isObjectInspectionModeActive.SetValue(false);
}

void ObjectInspectionSystem::OnDestroy() {
    _onObjectInspectionStarted.RemoveOwner(this);
    _onObjectInspectionEnded.RemoveOwner(this);
}

void ObjectInspectionSystem::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) _onObjectInspectionEnded.Raise();
}

}  // namespace game

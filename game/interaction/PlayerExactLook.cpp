/*
 * Casts a ray from the finger or mouse through the main camera and sends a named message to the
 * object it hits. The inspector, scraper and key entries differ in the message and layers they
 * pass to CreateRaycast, which gives up over the UI or while canMakeOhterActions is false. The
 * layer masks must exist before a ray is cast, so they are built in Start or on first use.
 */
#include "game/interaction/PlayerExactLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/ItemLayers.h"

namespace game {

void PlayerExactLook::Start() {
    BuildMasks();
    // The editor settings keep the main camera's tap ray caster.
    auto* camera = GetComponent<engine::Camera>();
    // Components on other cameras do not register, so they cannot replace the main camera's ray
    // caster.
    if (camera && camera == engine::Camera::main()) AquariumEditorManager::playerExactLook = this;
}

// uiLayer is a layer index, compared with a hit's layer, while the others are bit masks that can
// be joined with |. The two kinds must not be mixed.
void PlayerExactLook::BuildMasks() {
    uiLayer = engine::LayerMask::NameToLayer("UI");
    layerMask = engine::LayerMask::GetMask({"Default"});
    layerAquariumItemMask = ItemLayers::PlacedObjectMask();
    layerItemStart = engine::LayerMask::GetMask({"BaseItem"});
    layerBackground = engine::LayerMask::GetMask({"Water"});
    layerNewBackground = engine::LayerMask::GetMask({"AquariumBackground"});
    masksBuilt_ = true;
}

void PlayerExactLook::Update() {
    if (!canMakeOhterActions) return;
    // A key code of 0 switches the key off. The mask of 0 passed on asks CreateRaycast for its
    // default layers.
    if (chooseKeyCode != 0 && engine::Input::GetKeyDown(static_cast<engine::KeyCode>(chooseKeyCode)))
        CreateRaycast("EventStart", 0);
}

void PlayerExactLook::CreateRaycast(std::string_view methodToStart, uint32_t newLayerMask) {
    // Callers may come before this component's Start (another component's first frame).
    if (!masksBuilt_) BuildMasks();
    engine::Vector3 pointer;
    // A touch takes precedence over the mouse, and only the first finger is used.
    if (engine::Input::touchCount() > 0) {
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        pointer = {p.x, p.y, 0.0f};
    } else {
        pointer = engine::Input::mousePosition();
    }
    if (IsPointerOverUI(pointer)) {
        engine::Log::Info("Skipping raycast, detected pointer over UI");
        return;
    }
    if (!canMakeOhterActions) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Placed objects are hit whatever the caller asks for. A nonzero mask replaces the other
    // default layers instead of adding to them, so the inspector's ray passes through "Default"
    // objects.
    const uint32_t mask = newLayerMask != 0 ? (newLayerMask | layerAquariumItemMask)
                                            : (layerMask | layerAquariumItemMask | layerItemStart | layerNewBackground);
    const engine::Ray ray = camera->ScreenPointToRay(pointer);
    // A miss ends here and no object gets a message.
    if (!engine::Physics::Raycast(ray, hit, range, mask)) return;
    if (hit.transform) hit.transform->gameObject()->SendMessage(methodToStart);
}

// The inspector's ray looks through the glass and the room (the default layers) at what is in the
// tank: fish, placed items, the soil and background.
void PlayerExactLook::CreateInspectorRayCast() {
    // The mask arguments are read before CreateRaycast reaches its own check, so building them
    // there would be too late for this call.
    if (!masksBuilt_) BuildMasks();
    CreateRaycast("InspectorEvent", layerItemStart | layerNewBackground);
}

void PlayerExactLook::CreateInspectorTouchRayCast() { CreateInspectorRayCast(); }

// Sends the same message as the key press, but aims at the "Water" layer and placed objects only.
void PlayerExactLook::CreateScraperRayCast() {
    if (!masksBuilt_) BuildMasks();
    CreateRaycast("EventStart", layerBackground);
}

bool PlayerExactLook::IsPointerOverUI(const engine::Vector3& pointerPos) const {
    // A negative uiLayer means no layer has been resolved yet, so the name is looked up again.
    return IsPointOverUI({pointerPos.x, pointerPos.y}, uiLayer >= 0 ? uiLayer : engine::LayerMask::NameToLayer("UI"));
}

// One hit on the UI layer at any depth is enough, not just the topmost. Without an event system no
// point counts as over the UI.
bool PlayerExactLook::IsPointOverUI(const engine::Vector2& screenPoint, int ui) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    for (const engine::RaycastResult& r : events->RaycastAll(screenPoint))
        if (r.layer() == ui) return true;
    return false;
}

}  // namespace game

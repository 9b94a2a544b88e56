#pragma once
// World taps from the player's camera: a ray from the main camera through the pointer (the first
// finger, else the mouse) sends an action by name ("EventStart", "InspectorEvent") to what it hits;
// a hit object without a handler of that name ignores it. A pointer over the interface never
// reaches the world. The key chooseKeyCode fires "EventStart" at the pointer.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/session/TapActions.h"

namespace game {

class PlayerExactLook : public engine::Component {
public:
    // Taps may act on world objects. True at program start.
    static inline bool& canMakeOhterActions = TapActions::canMakeOhterActions;

    // engine::KeyCode value of the key that fires "EventStart"; none by default (set per scene).
    int chooseKeyCode = 0;
    // Index of the layer "UI".
    int uiLayer = -1;
    // Built when the component starts.
    uint32_t layerMask = 0;               // "Default"
    uint32_t layerAquariumItemMask = 0;   // "AquariumItem"
    uint32_t layerItemStart = 0;          // "BaseItem"
    uint32_t layerBackground = 0;         // "Water"
    uint32_t layerNewBackground = 0;      // "AquariumBackground"
    engine::RaycastHit hit;
    float range = 1.76f;

    void Start() override;
    void Update() override;

    // Casts at the pointer against newLayerMask plus "AquariumItem" (or, with an empty mask, the
    // default layers) and sends methodToStart to the hit object.
    void CreateRaycast(std::string_view methodToStart, uint32_t newLayerMask);
    // "InspectorEvent" at what is inside a tank (fish, placed items, soil, background), through the
    // glass and past the room.
    void CreateInspectorRayCast();
    void CreateInspectorTouchRayCast();
    // The background peeling tool: "EventStart" against the "Water" layer.
    void CreateScraperRayCast();

    // True when some interface widget on the "UI" layer is under the point.
    bool IsPointerOverUI(const engine::Vector3& pointerPos) const;
    static bool IsPointOverUI(const engine::Vector2& screenPoint, int uiLayer);

private:
    void BuildMasks();
    bool masksBuilt_ = false;
};

}  // namespace game

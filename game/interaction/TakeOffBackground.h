#pragma once
// One background panel on a tank wall, peeled off with the scraper: while the current tool action is
// TakeOffBackground, a tap on the panel pays its value (truncated) to the player, shows the money
// floating where it was, plays "TakeOffBackground", takes the panel off its wall (Background) and
// destroys the decorations standing on it. One panel peels per frame.
//
// The panel object itself is on the "Water" layer with a collider: the tap path reaches it with a
// ray from the active camera straight ahead (range long) and the scraper ray through the pointer.
//
// HangOnWall, HangItem and HangBought are the entry points that put panels up (templates, tests, the
// shop, a save's load through Background::hangItemOnWall).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class GameObject;
}

namespace game {

class Background;
class PlaceableItem;
class PlayerExactLook;
class TankController;

class TakeOffBackground : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> decorationListOnBackground;
    engine::Ref<Background> currentBackgorund;
    engine::Ref<PlayerExactLook> playerExactLook;
    bool canTakeOff = false;
    bool isActive = false;
    engine::RaycastHit hit;
    float range = 1.76f;
    uint32_t layerMask = 0;  // "Water", set when the panel starts
    float backgroundValue = 0.0f;
    // A moss background rather than a picture (the panes hide the two kinds apart while cleaning).
    bool isMossBackground = false;
    // The object drawing the panel's picture, copied by the peeling effect.
    engine::Ref<engine::GameObject> picture;

    // A panel peeled in this frame already (cleared when the frame ends).
    static bool ShootOncePerFrame();
    static inline bool isClickedTakeOff = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetCurrentBackground(Background* background);
    void AddBackgroundValue(float value) { backgroundValue += value; }
    void SubtractBackgroundValue(float value) { backgroundValue -= value; }
    // The tap message "EventStart": peels when the scraper is the current tool.
    void EventStart();
    void TakeOff();

    // Creates the panel template `templateName` on `wall` of `tank` (0 back, 1 left, 2 right, 3 front)
    // worth `value`. Null after a log line when the template or the wall is missing.
    static TakeOffBackground* HangOnWall(Background& tank, int wall, const std::string& templateName, float value);
    // The catalogue item `item` on `wall` of `tank` worth `value`, noted on the tank so a save keeps
    // it. Null after a log line when it cannot hang there.
    static TakeOffBackground* HangItem(Background& tank, int wall, const PlaceableItem& item, float value);
    // A background bought in the shop: onto the tank's back wall (with one per wall allowed and the
    // back taken, the first free side wall), worth its price.
    static TakeOffBackground* HangBought(TankController& tank, const PlaceableItem& item, int price);

private:
    void DestroyDecorations();
};

}  // namespace game

#pragma once
// Turns a one-finger tap into the inspector's ray: when the only finger lifts, the ray goes out,
// unless more than one finger touched since the screen was last free (the end of a pinch is no
// tap). A tap that ends a camera drag is dropped by the ray caster itself (the drag has cleared
// its canMakeOhterActions).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerExactLook;

class MakeInspectorRaycast : public engine::Component {
public:
    // The ray caster of the active camera; the main camera's when unset.
    engine::Ref<game::PlayerExactLook> playerExactLook;
    bool _wasMultiTouch = false;

    void Update() override;
};

}  // namespace game

#pragma once
// Turns a one-finger tap into the inspector's ray: when the only finger lifts, the ray goes out,
// unless more than one finger touched since the screen was last free (the end of a pinch is no
// tap), and unless the finger travelled more than TapSlop pixels from where it went down (a slow
// camera drag turns the view too little per frame to count as moving the camera, yet it is no tap).
// A tap that ends a faster camera drag is dropped by the ray caster itself (the drag has cleared its
// canMakeOhterActions).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace game {

class PlayerExactLook;

class MakeInspectorRaycast : public engine::Component {
public:
    // The ray caster of the active camera; the main camera's when unset.
    engine::Ref<game::PlayerExactLook> playerExactLook;
    bool _wasMultiTouch = false;
    static constexpr float TapSlop = 12.0f;

    void Update() override;

private:
    engine::Vector2 _downPosition;
};

}  // namespace game

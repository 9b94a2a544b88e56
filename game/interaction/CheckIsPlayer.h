#pragma once
// Tells whether a collider that entered a trigger is the player's camera.
namespace engine {
class Collider;
}

namespace game {

class CheckIsPlayer {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
    // True when the collider's object carries the tag "MainCamera"; false for nullptr.
    static bool IsPlayer(const engine::Collider* other);
};

}  // namespace game

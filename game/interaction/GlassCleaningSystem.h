#pragma once
// The sponge on the pane being cleaned, every frame while the cleaning mode is on, the game is not
// paused and a focused pane exists:
//  - the secondary button aborts: the sponge hides and the camera travels back, the pane stays dirty;
//  - the sponge follows the pointer (a point at depth 1 before the camera, clamped to the pane's
//    box), turning toward its motion with its up axis facing out of the pane;
//  - while the primary button is held and a ray along the sponge's down axis (0.3 long, the dirt
//    layers) meets the pane, the dirt under the sponge is erased by texture coordinate and the scrub
//    loop plays; it stops when the sponge rests or the button lifts;
//  - once the pane is clean the rest of its dirt goes, it sparkles, and the camera travels back.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Variable.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/aquarium/GlassCleaningAssets.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class Glass;
class GlassObjectInstance;
class GuiInventory;

class GlassCleaningSystem : public engine::Component {
public:
    static constexpr float RayLength = 0.3f;
    static constexpr float MinMove = 0.001f;
    static constexpr float TurnSpeed = 5.0f;
    // From the pane's middle plane to its outer face, about (the sponge rests there).
    static constexpr float SpongeLift = 0.006f;

    engine::GameEvent* _onGlassCleaningStarted = nullptr;
    engine::GameEvent* _onGlassCleaningStopped = nullptr;
    engine::GameEvent* _onGlassCleaningEnded = nullptr;
    game::GlassObjectInstance* _glassObjectInstance = nullptr;
    engine::Ref<engine::Transform> _sponge;  // the object named "SpongeParent" when unset
    uint32_t _rayToGlassMask = 0;            // the dirt layers
    engine::BooleanVariable* _isGlassCleaningModeActive = nullptr;
    engine::Vector2 _spongePixelSize{100, 100};
    engine::Ref<game::GuiInventory> guiInventory;
    engine::Ref<engine::AudioSource> audioSource;  // the scrub loop; found on this object when unset
    engine::Vector3 _lastFramePosition;
    bool isPlaySound = false;
    // The glints shown once over a pane that comes clean (optional).
    engine::Ref<engine::ParticleSystem> sparkle;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The sponge's window closes: a scrub that was running stops and ends the cleaning.
    void EndCleanWindow();
    void DisableCleanSponge();

    // One scrubbing frame with the pointer at `screenPoint` (Update calls it with the pointer).
    void Scrub(Glass& glass, const engine::Vector3& screenPoint, bool primaryHeld, bool primaryReleased);

private:
    void OnStarted();
    void OnStoppedOrEnded();
    void SetSpongeVisible(bool visible);
    void Sparkle(Glass& glass);

    GlassCleaningListeners _listeners;
};

}  // namespace game

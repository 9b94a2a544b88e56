#pragma once
// The salt tool's animation. StartUseSalt carries the tool from where it rests to the tank's salt
// point (the camera move at speed 1.3), pours (particles and "PutSalt", 0.2 s, then 1.5 s for the
// grains to settle), puffs up and vanishes, then goes back to its rest pose under its old parent and
// raises the event it was given (for a tank, its after-salting event, which lets taps act again).
// The puff grows by 2 × speedOfDelete on each axis every frame until 0.07 s have passed, then
// shrinks by 2.5 × speedOfDelete every frame down to nothing: per frame, not per second.
// If the tool goes away (destroyed, deactivated) in the middle, it still raises the event, so taps
// are never left blocked by an animation that can no longer end.
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class TankController;

class UseSalt : public engine::Component {
public:
    static constexpr float TravelSpeed = 1.3f;
    static constexpr float PourSeconds = 0.2f;
    static constexpr float SettleSeconds = 1.5f;
    static constexpr float GrowSeconds = 0.07f;
    static constexpr float GrowPerFrame = 2.0f;
    static constexpr float ShrinkPerFrame = 2.5f;

    float speedOfDelete = 1.0f;
    engine::Ref<engine::ParticleSystem> saltParticle;
    engine::Ref<engine::Transform> saltParent;
    engine::Ref<engine::Transform> saltPutPlace;
    // Raised on arrival at the salt point; its listener is AfterSoilFinishTravel.
    engine::Action<> endSaltTravelEvent;
    // The event to raise at the end (none: nothing is raised).
    engine::Action<>* currentSetCameraToPositionEvent = nullptr;
    engine::Vector3 baseSaltLocalPosition;
    engine::Quaternion baseSaltLocalQuaternion;
    engine::Vector3 baseSaltScale{1, 1, 1};
    engine::Ref<engine::AudioSource> audioSource;
    // The bag's look, shown only while salting (the tool rests out of sight).
    engine::Ref<engine::GameObject> saltModel;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Runs the animation into `aquariumToPut`; `onSaltPoured` runs as the grains start to fall (the
    // tool bar turns the water salt there). Refused (false, a warning) while one is running or
    // without a tank with a salt point.
    bool StartUseSalt(engine::Action<>* eventAfterSaltPuted, TankController* aquariumToPut,
                      std::function<void()> onSaltPoured = nullptr);
    void AfterSoilFinishTravel();
    bool IsSalting() const { return _salting; }

private:
    engine::Routine Pour();
    void TakeRestPose();
    // Back under the old parent at rest, then the end event (once).
    void Finish();

    bool _salting = false;
    bool _restTaken = false;
    engine::Ref<TankController> _tank;
    std::function<void()> _onSaltPoured;
};

}  // namespace game

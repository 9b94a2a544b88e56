/*
 * Plays the salting animation and reports back when it is over. StartUseSalt sends the tool to the
 * tank's salt point, endSaltTravelEvent then starts Pour, and Pour ends in Finish, which restores
 * the rest pose and invokes the caller's event. _salting is true for that whole span: it refuses a
 * second start and lets Finish act once per salting.
 */
#include "game/interaction/UseSalt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/aquarium/TankController.h"
#include "game/interaction/TranslateCamera.h"
#include "game/services/AudioManager.h"
#include "game/session/TapActions.h"

namespace game {

void UseSalt::Start() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    // StartUseSalt may have added the handler before Start ran; without the clearing there would
    // be two, and Pour would start twice.
    endSaltTravelEvent.Clear();
    endSaltTravelEvent.Add([this] { AfterSoilFinishTravel(); });
    TakeRestPose();
}

void UseSalt::TakeRestPose() {
    // Taken once only: if Start runs after StartUseSalt, the tool is already detached and moving,
    // and its pose then must not become the rest pose.
    if (_restTaken) return;
    _restTaken = true;
    engine::Transform* t = transform();
    if (!saltParent) saltParent = t->parent();
    baseSaltLocalPosition = t->localPosition();
    baseSaltLocalQuaternion = t->localRotation();
    baseSaltScale = t->localScale();
}

bool UseSalt::StartUseSalt(engine::Action<>* eventAfterSaltPuted, TankController* aquariumToPut,
                           std::function<void()> onSaltPoured) {
    if (_salting) {
        engine::Log::Warning("The salt is already being poured");
        return false;
    }
    engine::Transform* target = aquariumToPut ? aquariumToPut->GetParts().putSaltTransform.get() : nullptr;
    if (!target) {
        engine::Log::Warning("No tank with a salt point to pour the salt into");
        return false;
    }
    TakeRestPose();  // a tool used in the frame it was made has not started yet
    if (endSaltTravelEvent.empty()) endSaltTravelEvent.Add([this] { AfterSoilFinishTravel(); });
    currentSetCameraToPositionEvent = eventAfterSaltPuted;
    _tank = aquariumToPut;
    _onSaltPoured = std::move(onSaltPoured);
    saltPutPlace = target;
    _salting = true;
    engine::Log::Info("Salting " + aquariumToPut->gameObject()->name());
    if (saltModel) saltModel->SetActive(true);
    // Detached for the journey, so the old parent's movement does not carry the tool along.
    transform()->SetParent(nullptr, true);
    StartCoroutine(TranslateCamera::TranslateCameraToNextPosition(transform(), target, TravelSpeed,
                                                                  [this] { endSaltTravelEvent.Invoke(); }));
    return true;
}

void UseSalt::AfterSoilFinishTravel() {
    // Finish may already have ended the salting during the journey, in which case nothing is
    // poured.
    if (_salting) StartCoroutine(Pour());
}

engine::Routine UseSalt::Pour() {
    if (engine::ParticleSystem* grains = saltParticle.get()) grains->Play();
    if (AudioManager* audio = AudioManager::audioManagerInstance.get()) audio->PlaySoundOneShot("PutSalt", audioSource.get());
    if (_onSaltPoured) {
        // Moved out and cleared before the call, so the callback runs at most once per salting.
        auto poured = std::move(_onSaltPoured);
        _onSaltPoured = nullptr;
        poured();
    }
    co_await engine::WaitForSeconds(PourSeconds);
    if (engine::ParticleSystem* grains = saltParticle.get()) grains->Stop();
    co_await engine::WaitForSeconds(SettleSeconds);
    if (engine::ParticleSystem* grains = saltParticle.get()) grains->Clear();

    engine::Transform* t = transform();
    float timer = 0.0f;
    while (timer <= GrowSeconds) {
        t->SetLocalScale(t->localScale() + engine::Vector3::one() * (GrowPerFrame * speedOfDelete));
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    while (t->localScale().x > 0.0f) {
        const engine::Vector3 next = t->localScale() - engine::Vector3::one() * (ShrinkPerFrame * speedOfDelete);
        // A step that would take x below zero sets the whole scale to zero, which ends the loop
        // without a negative scale: from 0.02 with a step of 0.05, next.x is -0.03 and the scale
        // becomes 0.
        t->SetLocalScale(next.x < 0.0f ? engine::Vector3::zero() : next);
        co_await engine::NextFrame();
    }
    Finish();
}

void UseSalt::Finish() {
    // Pour, OnDisable and OnDestroy all come here; after the first call the others find _salting
    // false and do nothing.
    if (!_salting) return;
    _salting = false;
    engine::Transform* t = transform();
    // The parent comes first, because the stored position, rotation and scale are relative to it.
    t->SetParent(saltParent.get(), false);
    t->SetLocalPosition(baseSaltLocalPosition);
    t->SetLocalRotation(baseSaltLocalQuaternion);
    t->SetLocalScale(baseSaltScale);
    if (saltModel) saltModel->SetActive(false);
    engine::Action<>* event = currentSetCameraToPositionEvent;
    currentSetCameraToPositionEvent = nullptr;
    _onSaltPoured = nullptr;
    if (!event) return;
    if (_tank) {
        event->Invoke();
    } else {
        // The tank (and its event with it) went away during the animation.
        engine::Log::Warning("The salted tank is gone; taps may act again");
        TapActions::canMakeOhterActions = true;
    }
    _tank = nullptr;
}

// Cuts a running salting short, so the caller waiting on the event is not left hanging. If the
// salt had not been poured yet, onSaltPoured is dropped without being run.
void UseSalt::OnDisable() { Finish(); }

void UseSalt::OnDestroy() { Finish(); }

}  // namespace game

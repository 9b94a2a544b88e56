#pragma once
// The room's water tap: toggled on and off; running, its stream plays "TapWater" (or, filling the
// bucket, "GetWaterToBucket" after any fading sound is cut); turned off, the stream stops and the
// sound fades out at 0.6 volume per second. While filling the bucket the stream sits on the
// "PlayerItems" layer, otherwise on "Default".
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class Tap : public engine::Component {
public:
    static constexpr float SoundFadeSpeed = 0.6f;

    bool tapWorking = false;
    engine::Ref<engine::ParticleSystem> tapParticleSystem;
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;

    void UseTap();
    void EnableTap(bool getWaterToBucket);
    void DisableTap();
    void SetLayerWhenGetWater();
    void SetDefaultLayer();
};

}  // namespace game

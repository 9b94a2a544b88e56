#pragma once
// Footsteps of a walking object, called by its animation events: a random step sound other than
// the one at lastStepNumber.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

struct StepSound {
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1.0f;
};

class FootStepSound : public engine::Component {
public:
    std::vector<StepSound> footStepArray;
    engine::Ref<engine::AudioSource> audioSource;
    int lastStepNumber = 0;  // the record that is not chosen (set per object)

    // With no record other than lastStepNumber, that one plays (there is nothing else to draw).
    void PlayRandomStepSound();
    // The index PlayRandomStepSound picks next; -1 with no records.
    int DrawStepIndex() const;
};

}  // namespace game

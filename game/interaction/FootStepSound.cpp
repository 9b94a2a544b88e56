/*
 * Draws a random record other than the excluded index and plays its clip at its own volume.
 * lastStepNumber is only read here, so a draw does not change the next exclusion.
 */
#include "game/interaction/FootStepSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"

namespace game {

int FootStepSound::DrawStepIndex() const {
    const int count = static_cast<int>(footStepArray.size());
    if (count == 0) return -1;
    // A lone record that is also the excluded one would keep the redraw loop below running
    // forever.
    const bool onlyTheExcluded = count == 1 && lastStepNumber == 0;
    if (onlyTheExcluded) return 0;
    int index = engine::Random::Range(0, count);
    while (index == lastStepNumber) index = engine::Random::Range(0, count);
    return index;
}

void FootStepSound::PlayRandomStepSound() {
    const int index = DrawStepIndex();
    if (index < 0 || !audioSource) return;
    const StepSound& step = footStepArray[static_cast<size_t>(index)];
    audioSource->SetVolume(step.volume);
    audioSource->SetClip(step.clip);
    audioSource->Play();
}

}  // namespace game

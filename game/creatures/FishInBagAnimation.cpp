/*
 * At start, looks up the model's Animation and sets the speed of its default clip's state.
 */
#include "game/creatures/FishInBagAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"

namespace game {

void FishInBagAnimation::Start() {
    animation = GetComponentInChildren<engine::Animation>(true);
    engine::Animation* anim = animation.get();
    // Without a clip, bagFishAnim and the speed stay untouched.
    if (!anim || !anim->clip()) return;
    bagFishAnim = anim->clip()->name();
    if (engine::AnimationState* state = anim->GetState(bagFishAnim)) state->SetSpeed(animationSpeed);
}

}  // namespace game

/*
 * Copies the floating text template to a place in the world and starts its animation with the
 * given amount.
 */
#include "game/economy/ShowSellItemMoney.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "game/economy/EarndMoneyAnimation.h"

namespace game {

EarndMoneyAnimation* ShowSellItemMoney::SpawnCollectedMoney(const engine::Vector3& positionToSpawn, int moneyToShow) {
    engine::Runtime& rt = engine::Runtime::Get();
    if (!rt.HasTemplate(animationHolder)) {
        engine::Log::Error("No floating money template named " + animationHolder);
        return nullptr;
    }
    engine::GameObject* go = rt.Instantiate(animationHolder, positionToSpawn, engine::Quaternion::identity());
    // Null is returned here too when the copy has no EarndMoneyAnimation, so a caller has to test
    // the result before using it.
    EarndMoneyAnimation* animation = go ? go->GetComponent<EarndMoneyAnimation>() : nullptr;
    if (animation) animation->StartMoneyAnimation(moneyToShow);
    return animation;
}

}  // namespace game

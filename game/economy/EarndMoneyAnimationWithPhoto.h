#pragma once
// The floating sale text with a second line and a picture: always "+N$", and all three fade together;
// it ends when the amount is transparent.
#include "engine/core/Ref.h"
#include "game/economy/EarndMoneyAnimation.h"

namespace engine {
class Image;
}

namespace game {

class EarndMoneyAnimationWithPhoto : public EarndMoneyAnimation {
public:
    engine::Ref<engine::Text> secondText;
    engine::Ref<engine::Image> bookImage;

    void StartMoneyAnimation(int money) override;

protected:
    engine::Routine MoveUpAndVanish() override;
};

}  // namespace game

/*
 * Replaces the base class's start and coroutine so that three graphics fade in step, while camera
 * choice, scaling and facing stay inherited.
 */
#include "game/economy/EarndMoneyAnimationWithPhoto.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// Does not call the base version, which would start a second MoveUpAndVanish and double the speed
// of the fade and rise.
void EarndMoneyAnimationWithPhoto::StartMoneyAnimation(int money) {
    if (engine::Text* text = moneyText.get()) text->SetText("+" + std::to_string(money) + "$");
    StartCoroutine(MoveUpAndVanish());
}

engine::Routine EarndMoneyAnimationWithPhoto::MoveUpAndVanish() {
    // Takes the common Graphic base so texts and image share it; null is skipped, making the
    // second line and picture optional.
    auto fade = [](engine::Graphic* g, float dt) {
        if (!g) return;
        engine::Color c = g->color();
        c.a -= dt;
        g->SetColor(c);
    };
    while (true) {
        engine::Text* text = moneyText.get();
        if (!text || text->color().a <= 0.0f) break;
        const float dt = engine::Time::deltaTime();
        fade(text, dt);
        fade(secondText.get(), dt);
        fade(bookImage.get(), dt);
        transform()->SetPosition(transform()->position() + engine::Vector3::up() * (RiseSpeed * dt));
        co_await engine::NextFrame();
    }
    engine::Destroy(gameObject());
}

}  // namespace game

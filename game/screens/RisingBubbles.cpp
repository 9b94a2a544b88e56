#include "game/screens/RisingBubbles.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/TankPicture.h"

namespace game {

namespace {
// The reference canvas is 1920×1080 around its centre.
constexpr float kHalfWidth = 960.0f, kHalfHeight = 540.0f;

// Its own repeatable sequence: decoration never takes draws from the game's random source.
struct Sequence {
    uint32_t state = 0x9E3779B9u;
    float Range(float a, float b) {
        state = state * 1664525u + 1013904223u;
        return a + (b - a) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};
}  // namespace

RisingBubbles* RisingBubbles::Add(engine::Transform* parent, int count) {
    auto* self = parent->gameObject()->AddComponent<RisingBubbles>();
    Sequence random;
    for (int i = 0; i < count; ++i) {
        engine::Image* image = engine::UiFactory::CreateImage("Bubble", parent, {1, 1, 1, 0.8f}, TankPicture::Bubble());
        image->SetRaycastTarget(false);
        Bubble b;
        b.image = image;
        // Most of them in two columns rising from the sand, as from an air stone; a few anywhere.
        const float column = (i % 3 == 0) ? random.Range(-kHalfWidth, kHalfWidth) : (i % 3 == 1 ? 520.0f : -610.0f);
        b.x = column + random.Range(-30.0f, 30.0f);
        b.y = random.Range(-kHalfHeight, kHalfHeight);
        b.speed = random.Range(70.0f, 150.0f);
        b.phase = random.Range(0.0f, 6.28f);
        b.size = random.Range(14.0f, 40.0f);
        image->rectTransform()->SetSizeDelta({b.size, b.size});
        self->bubbles_.push_back(b);
    }
    self->Update();
    return self;
}

void RisingBubbles::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    time_ += dt;
    for (Bubble& b : bubbles_) {
        engine::Image* image = b.image.get();
        if (!image) continue;
        b.y += b.speed * dt;
        if (b.y > kHalfHeight + b.size) b.y = -kHalfHeight - b.size;
        const float wobble = 10.0f * std::sin(time_ * 2.3f + b.phase);
        image->rectTransform()->SetAnchoredPosition({b.x + wobble, b.y});
    }
}

}  // namespace game

#include "game/economy/MoveAddedMoney.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void MoveAddedMoney::ResetLook() {
    if (engine::Text* text = pointText.get()) {
        if (auto* rect = text->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
        text->SetFontSize(FontSize);
        engine::Color c = text->color();
        c.a = 1.0f;
        text->SetColor(c);
    }
}

void MoveAddedMoney::ResetValues() {
    ResetLook();
    gameObject()->SetActive(false);
}

void MoveAddedMoney::SetNewMoneyToMove(float pointsAdded) {
    if (fade_) StopCoroutine(fade_);
    fade_ = {};
    ResetValues();
    gameObject()->SetActive(true);
    // Whole units, the sign of a negative amount kept; only a gain gets "+".
    const long long whole = std::llround(std::trunc(pointsAdded));
    std::string label = std::to_string(whole);
    if (pointsAdded > 0) label = "+" + label;
    if (engine::Text* text = pointText.get()) text->SetText(label);
    isWorking = true;
    if (gameObject()->activeInHierarchy()) StartFade();
}

void MoveAddedMoney::StartFade() {
    // At most one fade per label: enabling a busy label may already have started it.
    if (IsFading()) return;
    fade_ = StartCoroutine(Fade());
}

engine::Routine MoveAddedMoney::Fade() {
    for (engine::Text* text = pointText.get(); text && text->color().a > 0.0f; text = pointText.get()) {
        const float dt = engine::Time::deltaTime();
        engine::Color c = text->color();
        c.a -= dt / FadeSeconds;
        text->SetColor(c);
        if (auto* rect = text->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(rect->anchoredPosition() - engine::Vector2(0.0f, FallSpeed * dt));
        co_await engine::NextFrame();
    }
    isWorking = false;
    fade_ = {};
    ResetValues();
}

void MoveAddedMoney::OnEnable() {
    if (isWorking && !IsFading()) StartFade();
}

void MoveAddedMoney::OnDisable() {
    // Deactivation stops the object's routines; forget the handle with it.
    if (fade_) StopCoroutine(fade_);
    fade_ = {};
    ResetLook();
}

}  // namespace game

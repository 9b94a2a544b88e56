/*
 * Dresses one bubble from its definition and makes it pulse by scaling its root. Setup fixes the
 * type and SetUrgent the urgency; Update reads both through Pulses and PulseScale, so a calm
 * bubble costs one test a frame. Each part reference is checked before use, so a template may lack
 * a part.
 */
#include "game/creatures/InfoBubbleEntry.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/creatures/InfoBubbleIcons.h"

namespace game {

void InfoBubbleEntry::Setup(engine::SpritePtr infoBubbleBgSprite,
                            const InfoBubblesSystemSO::InfoBubbleDefinition& infoBubbleDefinition,
                            std::function<void()> onClickAction) {
    type_ = infoBubbleDefinition.BubbleType();
    gameObject()->SetName(std::string(InfoBubblesSystemSO::TypeName(type_)));
    if (engine::Image* bg = infoBubbleBg.get()) {
        bg->SetSprite(std::move(infoBubbleBgSprite));
        bg->SetColor(infoBubbleDefinition.BubbleColor());
    }
    if (engine::Image* icon = infoBubbleIcon.get()) {
        engine::SpritePtr sprite =
            infoBubbleDefinition.BubbleIcon().empty() ? nullptr : InfoBubbleIcons::Sprite(infoBubbleDefinition.BubbleIcon());
        // An empty or unknown icon name gives a null sprite; its object is then hidden so that no
        // blank image covers the background.
        icon->SetSprite(sprite);
        icon->gameObject()->SetActive(sprite != nullptr);
    }
    if (engine::Button* button = infoBubbleButton.get()) {
        if (onClickAction) button->onClick.Add(std::move(onClickAction));
    }
}

void InfoBubbleEntry::SetUrgent(bool urgent, const engine::Color& ringColor) {
    urgent_ = urgent;
    if (engine::Image* ring = urgentRing.get()) {
        ring->SetColor(ringColor);
        ring->gameObject()->SetActive(urgent);
    }
}

float InfoBubbleEntry::PulseScale(float seconds) const {
    constexpr float TwoPi = 6.2831853f;
    // The sine is mapped to 0..1, so the scale never drops below 1. Urgent, it peaks at 1.14 after
    // 0.2 s and is back at 1 after 0.6 s of each 0.8 s beat. Urgency is tested first and so wins
    // over a pending level-up.
    if (urgent_) return 1.0f + 0.14f * (0.5f + 0.5f * std::sin(TwoPi * seconds / 0.8f));
    if (type_ == InfoBubblesSystemSO::InfoBubbleType::AwaitingLevelUp)
        return 1.0f + 0.08f * (0.5f + 0.5f * std::sin(TwoPi * seconds / 1.6f));
    return 1.0f;
}

void InfoBubbleEntry::Update() {
    if (!Pulses()) return;
    // Real time, from one clock for all: the pulse keeps its pace when the game runs faster and goes
    // on smoothly through the canvas' rebuild every second.
    const float s = PulseScale(engine::Time::unscaledTime());
    transform()->SetLocalScale(engine::Vector3(s, s, 1.0f));
}

}  // namespace game

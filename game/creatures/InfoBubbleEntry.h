#pragma once
// One info bubble: a round background in the colour of its type, the type's icon on it, and a
// button over both that calls the canvas' click action. A pending level-up bubble pulses gently; an
// urgent one (its creature has less than an hour left) wears a ring and pulses faster.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/data/InfoBubblesSystemSO.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class InfoBubbleEntry : public engine::Component {
public:
    engine::Ref<engine::Image> infoBubbleBg;
    engine::Ref<engine::Image> infoBubbleIcon;
    engine::Ref<engine::Button> infoBubbleButton;
    engine::Ref<engine::Image> urgentRing;  // hidden unless urgent

    // Background sprite and colour; the icon shown only when the definition names one it can paint;
    // the button's click calls `onClickAction` when there is one.
    void Setup(engine::SpritePtr infoBubbleBgSprite, const InfoBubblesSystemSO::InfoBubbleDefinition& infoBubbleDefinition,
               std::function<void()> onClickAction);
    // Shows the ring in `ringColor` and makes the bubble pulse quickly.
    void SetUrgent(bool urgent, const engine::Color& ringColor);

    InfoBubblesSystemSO::InfoBubbleType Type() const { return type_; }
    bool Urgent() const { return urgent_; }
    bool Pulses() const { return urgent_ || type_ == InfoBubblesSystemSO::InfoBubbleType::AwaitingLevelUp; }
    // The bubble's scale `seconds` into its pulse: 1 when it does not pulse.
    float PulseScale(float seconds) const;

    void Update() override;

private:
    InfoBubblesSystemSO::InfoBubbleType type_ = InfoBubblesSystemSO::InfoBubbleType::InvalidDecorations;
    bool urgent_ = false;
};

}  // namespace game

#pragma once
// One delta label under a balance ("+25", "-40", "0"): shown at the top of its slot, it falls
// FallSpeed units a second and fades out over FadeSeconds, then hides itself and is free again.
// Lives on the label's own object, which is inactive while the label is free.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class MoveAddedMoney : public engine::Component {
public:
    static constexpr float FadeSeconds = 1.5f;
    static constexpr float FallSpeed = 55.0f;
    static constexpr float FontSize = 30.0f;

    engine::Ref<engine::Text> pointText;
    bool isWorking = false;

    // Restarts the label with this amount (stops a running fade first).
    void SetNewMoneyToMove(float pointsAdded);
    bool CheckIsObjectMoving() const { return isWorking; }
    // Anchored position (0, 0), font size 30, full alpha, label object off.
    void ResetValues();
    bool IsFading() const { return fade_ && IsRoutineRunning(fade_); }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Fade();
    void ResetLook();
    void StartFade();
    engine::RoutineHandle fade_;
};

}  // namespace game

#pragma once
// The HUD's video button: watching a rewarded video to its end pays `rewardValue` money. While no
// video is in progress it checks once a second whether one can be shown and is pressable only
// then; during a video it stays off, and the result of the video brings it back and starts the
// checks again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/AdsManager.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class AddRVButton : public engine::Component {
public:
    int rewardValue = 10;
    engine::Ref<engine::Button> rvButton;
    engine::Ref<engine::Text> rewardValueLabel;

    void TryClaimAdReward();
    void HandleShowAdResult(AdsManager::AdResult result);
    bool IsRvInProgress() const { return isRvInProgress; }
    bool IsPolling() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Poll();
    void ResumePolling();

    engine::RoutineHandle polling_{};
    bool isRvInProgress = false;
};

}  // namespace game

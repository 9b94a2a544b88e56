#pragma once
// The unit switch on the settings screen: metric, or gallons and degrees Fahrenheit. The switch
// follows the aquarium editor manager's flag one frame after it is shown; a change reaches the flag
// one frame later, is kept under "UseImperialUnits" for the next start, and refreshes the HUD.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Toggle;
}

namespace game {

class InchAndFarenheitManager : public engine::Component {
public:
    engine::Ref<engine::Toggle> optionToggle;

    void OnEnable() override;
    void OnDisable() override;

    void SetUseInch(bool isUseInch);
    void DirectSetUseInch(bool isUseInch);
    bool CheckIsInchEnable() const;

private:
    engine::Routine ShowFlagNextFrame();
    engine::Routine SetFlagNextFrame(bool isUseInch);
};

}  // namespace game

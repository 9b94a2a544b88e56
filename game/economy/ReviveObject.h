#pragma once
// The inspector's revive button for a dead fish or plant: "Revive <gem>10", usable from 10 gems.
// Pressing it takes the gems, brings the creature back, refreshes the HUD, saves, and reopens the
// inspector on the living creature.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ReviveObject : public engine::Component {
public:
    static constexpr int RevivePrice = 10;

    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::Text> myButtonLabel;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnReviveButtonClicked();

    static bool CanAfford(int gems) { return gems > RevivePrice - 1; }
    static std::string Label() { return "Revive <sprite=1>" + std::to_string(RevivePrice); }
};

}  // namespace game

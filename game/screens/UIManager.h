#pragma once
// The game scene's directory of shared windows: the simple popup, the two level-up panels and the
// inspector. One per game scene; a second one destroys its own object.
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace game {

class SimplePopup;
class PlayerLevelUpPanel;
class ObjectLevelUpPanel;
class InspectorGuiManager;

class UIManager : public engine::SingleInstance<UIManager> {
public:
    static inline engine::Ref<UIManager>& Instance = instance_;

    engine::Ref<game::SimplePopup> simplePopup;
    engine::Ref<game::PlayerLevelUpPanel> playerLevelUpPanel;
    engine::Ref<game::ObjectLevelUpPanel> objectLevelUpPanel;
    engine::Ref<game::InspectorGuiManager> inspectorGuiManager;

    game::SimplePopup* SimplePopup() const { return simplePopup.get(); }
    game::PlayerLevelUpPanel* PlayerLevelUpPanel() const { return playerLevelUpPanel.get(); }
    game::ObjectLevelUpPanel* ObjectLevelUpPanel() const { return objectLevelUpPanel.get(); }
    game::InspectorGuiManager* InspectorGuiManager() const { return inspectorGuiManager.get(); }
};

}  // namespace game

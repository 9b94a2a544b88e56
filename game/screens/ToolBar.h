#pragma once
// The HUD's tool bar: one button per hand tool the player owns (bought in the shop), in a column
// on the left edge. Choosing a tool sets the current action; choosing the chosen one again puts it
// away (Empty), as does the secondary button through the held-tool slot.
//   sponge (CleanGlass) and scraper (TakeOffBackground): held until put away;
//   soil bag (PutSoil): opens the soil choice; a material is poured into the bench tank and saved;
//   salt: asks first, naming the fresh-water fish that will die, then the salting animation turns
//     the water salt as the grains fall and lets taps act again when it ends; saved;
//   blackwater bottle: treats the bench tank at once; saved;
//   camera: writes a picture of the tank into the player's pictures folder.
// The one-shot tools are put away again when they are done.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Variable.h"
#include "game/interaction/HandTool.h"

namespace engine {
class Button;
class Image;
}

namespace game {

class Item;
class ItemInstance;
class TankController;
class TankPhoto;
class UseSalt;

class ToolBar : public engine::Component {
public:
    static constexpr float SaveDelay = 1.0f;

    struct ToolButton {
        HandTool tool = HandTool::Sponge;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::GameObject> highlight;  // shown while this tool is chosen
        engine::Ref<engine::Image> icon;            // the tool's shop icon
    };
    std::vector<ToolButton> buttons;
    // Laid out top to bottom from the first button's place, this far apart.
    float buttonSpacing = 132.0f;
    // Hidden while no tool is owned.
    engine::Ref<engine::GameObject> bar;
    // The held tool (its icon shows on the HUD; the secondary button empties it).
    game::ItemInstance* currentTool = nullptr;
    // How to use the held tool; set before the slot changes, so the control tip shows it.
    engine::StringVariable* toolTip = nullptr;
    engine::Ref<game::UseSalt> useSalt;
    engine::Ref<game::TankPhoto> tankPhoto;
    // Open while the soil bag is chosen; its buttons call ChooseSoil.
    engine::Ref<engine::GameObject> soilPicker;
    // Shown while a tool is held: its icon and how to use it.
    engine::Ref<engine::GameObject> tipPlate;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Choose(HandTool tool);
    void PutAway();
    // Pours soil material `index` into the bench tank.
    void ChooseSoil(int index);
    std::optional<HandTool> Chosen() const { return _chosen; }
    // Shows the buttons of the owned tools.
    void Refresh();
    // After a cleaning stops or ends: the held tool's tip again (the control tip empties itself).
    void ShowTipAgain();

    // The fresh-water fish of the tank that salt water would kill (living ones, by the player's name
    // for them or their species' name), in tank order; none while fish cannot die.
    static std::vector<std::string> FishThatWouldDie(TankController* tank);
    // The salt question's text.
    static std::string SaltWarning(TankController* tank);

private:
    void Hold(HandTool tool);
    void AskAndSalt(TankController* tank);
    void OnSlotChanged(Item* item);
    engine::Routine DelayedSave();
    engine::Routine TipNextFrame();
    void SaveSoon();

    std::optional<HandTool> _chosen;
    int _toolsListener = 0;
    int _slotListener = 0;
    int _cleaningStopped = 0, _cleaningEnded = 0;
    bool _settingSlot = false;
    bool _iconsFromAtlas = false;
};

}  // namespace game

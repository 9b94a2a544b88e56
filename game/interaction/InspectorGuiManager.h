#pragma once
// The inspector: opens on the object a tap inspected (InspectItem::InspectorEvent), fills the
// window with its name, icon, badges, description, option panels and price, freezes the camera,
// and closes on a tap outside the interface (never on the tap that opened it), or when the shop,
// pause, selling or editing close it. At most one object is shown; opening another replaces it.
//
// The condition panels follow the shown creature by themselves: a fish's hunger and its four range
// gauges, a plant's temperature, the stage page, and the needs panel beside the window.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/aquarium/InspectorHost.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class CreatureNeedsPanel;
class FishStatisticAmount;
class FishStatisticDecorations;
class FishStatisticHunger;
class FishStatisticPlant;
class FishStatisticTemperature;
class GUIItemInspector;
class InspectItem;
class ObjectLevelUpPanel;
class PlantStatisticTemperature;
class StatisticsLevel;
class StatisticsSatisfaction;
class SetWaterTypeInspect;
class ShowItemInformations;
class ShowItemPrice;
class SliderValueToText;

class InspectorGuiManager : public engine::Component, public InspectorHost {
public:
    engine::Ref<game::SetWaterTypeInspect> setWaterTypeInspect;
    engine::Ref<game::ShowItemInformations> showItemInformations;
    engine::Ref<game::ShowItemPrice> showItemPrice;
    engine::Ref<game::SliderValueToText> temperatureValue;
    // The condition panels; each follows the shown creature by itself.
    engine::Ref<game::FishStatisticHunger> fishStatisticHunger;
    engine::Ref<game::FishStatisticTemperature> fishStatisticTemperature;
    engine::Ref<game::FishStatisticPlant> fishStatisticPlant;
    engine::Ref<game::FishStatisticDecorations> fishStatisticDecorations;
    engine::Ref<game::FishStatisticAmount> fishStatisticAmount;
    engine::Ref<game::PlantStatisticTemperature> plantStatisticTemperature;
    engine::Ref<game::StatisticsLevel> statisticsLevel;
    engine::Ref<game::StatisticsSatisfaction> statisticsSatisfaction;
    engine::Ref<game::CreatureNeedsPanel> needsPanel;  // in the side panel
    engine::Ref<engine::Button> changeNameButton;
    // The option panels by index (see InspectItem); empty slots allowed.
    std::vector<engine::Ref<engine::GameObject>> optionsToChose;
    engine::Ref<engine::Text> nameOfItemLabel;
    engine::Ref<engine::GameObject> nameField;  // the rename field, shown in the name's place while typing
    engine::Ref<engine::GameObject> editButtonArea;
    engine::Ref<engine::GameObject> reviveButtonArea;
    engine::Ref<engine::Image> inspectItemImage;
    engine::Ref<engine::GameObject> sidePanel;
    engine::Ref<game::InspectItem> currentInspect;
    engine::Ref<game::GUIItemInspector> window;
    // Opens over the inspector on a living creature ready to grow (the inspector closes for it).
    engine::Ref<game::ObjectLevelUpPanel> objectLevelUpPanel;
    engine::Ref<engine::Text> deadLabel;  // the death reason of a dead creature
    engine::Ref<engine::GameObject> deadArea;
    // Shown (tinted) while an item has no baked icon of its own.
    engine::SpritePtr fishIcon, plantIcon, itemIcon, deviceIcon;
    bool isPlantTouchGlass = false;
    bool isPlantTouchTopOfWater = false;
    engine::Ref<engine::GameObject> devNameOfItemRoot;
    engine::Ref<engine::Text> devNameOfItemLabel;
    // The tap that opened the inspector cannot close it; true again from the next frame.
    bool CanBeClosed = true;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // InspectorHost
    void Inspect(InspectItem& item) override;
    void ExitInspection(InspectItem& item) override;
    void CloseInspector() override;
    InspectItem* GetCurrentInspectItem() const override { return currentInspect.get(); }

    // The rename field's result; acts only while a fish is shown.
    void ChangeNameOfItem(const std::string& newName);
    void SetInfoScrollToOne() {}
    void SetIsPlantTouchGlass(bool value) { isPlantTouchGlass = value; }
    bool GetIsPlantTouchGlass() const { return isPlantTouchGlass; }
    void SetIsPlantTouchTopOfWater(bool value) { isPlantTouchTopOfWater = value; }
    bool GetIsPlantTouchTopOfWater() const { return isPlantTouchTopOfWater; }

    // Activates exactly the panels listed.
    void ShowOptionPanels(const std::vector<int>& indices);
    engine::GameObject* OptionPanel(int index) const;

    // What the inspector shows of an object, each rule on its own.
    // The shown price: 0 for the dead, else the price.
    static int ShownPrice(int itemPrice, bool isDead) { return isDead ? 0 : itemPrice; }
    // A placed item's price: its cost rounded to the nearest integer, halves to even.
    static int PlacedItemPrice(float itemCost);
    // The name with its first character upper-cased.
    static std::string FirstUpper(std::string name);
    // The shown name of the object ("object need assign name" logged for a nameless other object).
    static std::string DisplayName(const InspectItem& item);
    // Edit applies to a placed item that is neither wall-mounted nor a plant.
    static bool ShowsEdit(const InspectItem& item);
    // Revive applies to a dead fish or a dead plant.
    static bool ShowsRevive(const InspectItem& item);
    static bool IsDead(const InspectItem& item);

private:
    bool TapEndedOutsideInterface() const;
};

}  // namespace game

#pragma once
// The shop's item panel: the chosen item's name, description, facts as badges (water, diet,
// temperatures, minimum tank size or the tank's own capacities), a slowly turning 3D preview, the
// status line and the buy button. It decides whether the item can be bought now (one tank at a
// time, nothing without a tank, food only for fish, devices once, room left in the tank); it never
// looks at the balance, which the purchase itself checks.
//
// Status line, first match:
//   not buyable, no tank, not a tank item     "TextMissingAquarium"
//   not buyable, food, no fish                "TextMissingFish"
//   not buyable, Temperature/Filters/tank     "AlreadyBoughtItem"
//   not buyable                               "TextNoSpace"
//   buyable                                   "<TextBuy> <sprite=0><price>"
#include <climits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/ItemCategory.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GUIItem;
class Item;

class ItemPanel : public engine::Component {
public:
    // The layer the preview model is drawn on, by the preview camera alone.
    static constexpr int PreviewLayer = 19;
    static constexpr float FishPreviewScale = 0.2066515f;
    static constexpr int Unlimited = INT_MAX;

    // Fields in declaration order.
    engine::Ref<engine::Transform> inventoryItemPoint;
    engine::Ref<engine::GameObject> itemPanel;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> itemDescription;
    engine::Ref<engine::Image> itemPreview;
    engine::Ref<engine::Text> itemCostText;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::GameObject> omnivorousIcon;
    engine::Ref<engine::GameObject> carnivorousIcon;
    engine::Ref<engine::GameObject> plantIcon;
    engine::Ref<engine::GameObject> saltWaterIcon;
    engine::Ref<engine::GameObject> freshWaterIcon;
    engine::Ref<engine::GameObject> traitsLabelHolder;
    engine::Ref<engine::GameObject> temperatureLabel;
    engine::Ref<engine::Text> minTempText;
    engine::Ref<engine::Text> maxTempText;
    engine::Ref<engine::GameObject> capacityLabel;
    engine::Ref<engine::Text> capacityValueText;
    engine::Ref<engine::GameObject> placeableItemDetailsRoot;
    engine::Ref<engine::GameObject> aquariumDetailsRoot;
    engine::Ref<engine::Text> waterCapacityLabel;
    engine::Ref<engine::Text> fishCapacityLabel;
    engine::Ref<engine::Text> plantsCapacityLabel;
    engine::Ref<engine::Text> decorationsCapacityLabel;
    engine::Ref<engine::GameObject> currentInventoryItem;
    float currentItemCost = 0.0f;
    ItemCategory _lastShownObjectCategory = ItemCategory::None;
    std::string _lastShownObjectBaseName;
    engine::Ref<game::GUIItem> _prevItem;

    static bool isPanelOpen;

    void OpenItemPanel(GUIItem* guiItemSource, const Item* item, const std::string& name, const std::string& itemModel);
    void CloseItemPanel();
    // After a purchase: refreshes two frames later and again a second after that (only while the
    // panel is active), so fish released meanwhile count.
    void RefreshInventoryItemView();

    // Buyability of an item of that category and base name in the current tank; records both as
    // the last shown.
    bool CanBuy(ItemCategory category, const std::string& baseItemName);
    // How many more the current tank takes (Unlimited where nothing limits it).
    int RemainingCapacityByCategory(ItemCategory category) const;
    // Sets the status line for a category (with the last shown base name).
    void UpdateItemCost(ItemCategory category);
    // The status line's text for a category without touching the label.
    std::string StatusText(ItemCategory category);

    // The name with its first letter upper-cased (UTF-8 aware for the letters the texts use).
    static std::string TitleCase(const std::string& name);
    // "24", "24.5": a float the way the status line and labels print it.
    static std::string FloatText(float value);
    // Fahrenheit in integer arithmetic (truncating), as the labels show it with imperial units.
    static int ToFahrenheit(float celsius);

    engine::GameObject* PreviewModel() const { return currentInventoryItem.get(); }

private:
    void Refresh();
    void SetBuyable(bool buyable);
    void ShowInventoryItem(const Item* item, const std::string& obj, const std::string& itemName, ItemCategory category);
    void ShowInventoryItem_Fish(engine::GameObject* copy);
    void ShowDiet(int nutrition);
    void CheckCanShowTemperatureLabel(const std::string& itemModel);
    void CheckCanShowMinCapacityLabel(const std::string& itemModel);
    void DestroyPreview();
    engine::Routine RebuildLayoutLater();
    engine::Routine RefreshLater();
};

}  // namespace game

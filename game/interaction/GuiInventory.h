#pragma once
// The shop window: a full-screen window with the main category icons, their subcategory tabs, the
// grid of item tiles and the item panel. Opening it stops the camera and the world taps; closing it
// gives them back. The shop key (Tab unless the saved controls say otherwise) and the HUD's shop
// button toggle it; the back button steps out one level at a time (item panel, tabs, window).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Variable.h"
#include "engine/input/KeyCode.h"
#include "game/data/ItemCategory.h"
#include "game/session/KeyBindings.h"

namespace engine {
class Button;
}

namespace game {

class GUIItemsSpawner;
class InspectorGuiManager;
class ItemPanel;
class MainIconsManager;

class GuiInventory : public engine::Component {
public:
    // Fields in declaration order.
    engine::Ref<game::InspectorGuiManager> inspectorGuiManager;
    engine::Ref<engine::GameObject> _window;
    engine::Ref<game::ItemPanel> itemPanel;
    std::vector<engine::Ref<engine::GameObject>> subcategoryPanels;
    // While true the shop key is ignored (glass cleaning).
    engine::BooleanVariable* _isGlassCleaningModeActive = nullptr;
    engine::Ref<game::MainIconsManager> mainIconsManager;
    engine::Ref<engine::GameObject> itemSelector;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<game::GUIItemsSpawner> guiItemsSpawner;

    // The key that toggles the shop; None becomes Tab when a shop starts.
    static inline engine::KeyCode& useInventoryKeyCode = KeyBindings::openShop;
    // True at program start; cleared while the shop must not open (pause, glass cleaning).
    static bool canUseInventory;
    // True while the window is open; other screens suppress their own input meanwhile.
    static bool isInventoryOpen;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Toggles the shop when canUseInventory.
    void TryOpenInventory();
    // Opens a closed shop, closes an open one.
    void UseInventory();
    // Closes the shop and gives the fingers back to the camera and the world taps. Does nothing
    // while canUseInventory is false.
    virtual void CloseInventoryAndSetRestValues();
    // Plays "CloseInventory" and closes the item panel only.
    void CloseInventory();
    // Back button: the item panel, else the shop when no tabs are open, else the tabs.
    void MoveViewBackOneLevel();
    // Closes the item panel and fills the grid with that category.
    void SetNewCategory(ItemCategory newCategory);

    bool IsWindowShown() const;

private:
    void OpenInventory();
    int _shopButtonListener = 0;
};

}  // namespace game

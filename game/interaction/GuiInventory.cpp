/*
 * Keeps the shop window and the shared input flags in step. The key in Update and the button
 * listener both end in UseInventory, which opens or closes by whether the window is showing.
 * Opening sets isInventoryOpen and turns off player actions and movement;
 * CloseInventoryAndSetRestValues undoes all of that and also resets the icons and the item
 * selector. Both flags are static, so other classes read and gate the shop without holding a
 * reference to it.
 */
#include "game/interaction/GuiInventory.h"

#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/aquarium/InspectItem.h"
#include "game/interaction/GUIItemsSpawner.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/interaction/ItemPanel.h"
#include "game/interaction/MainIconsManager.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"
#include "game/services/AudioManager.h"

namespace game {

bool GuiInventory::canUseInventory = true;
bool GuiInventory::isInventoryOpen = false;

namespace {
// Repeats the starting values of the two definitions above; change them together.
engine::StaticReset g_reset([] {
    GuiInventory::canUseInventory = true;
    GuiInventory::isInventoryOpen = false;
});

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::audioManagerInstance.get()) audio->PlaySoundOneShotInAudioManager(name);
}
}  // namespace

void GuiInventory::Start() {
    // useInventoryKeyCode is a reference to KeyBindings::openShop, so this default is written into
    // the shared binding itself.
    if (useInventoryKeyCode == engine::KeyCode::None) useInventoryKeyCode = engine::KeyCode::Tab;
}

void GuiInventory::OnEnable() {
    if (engine::GameObject* w = _window.get()) w->SetActive(false);
    if (engine::Button* button = shopButton.get()) {
        engine::Ref<GuiInventory> self = this;
        _shopButtonListener = button->onClick.Add([self] {
            if (self) self->TryOpenInventory();
        });
    }
}

void GuiInventory::OnDisable() {
    // While canUseInventory is true, this keeps a shop disabled in mid-use from leaving movement
    // and player actions turned off.
    CloseInventoryAndSetRestValues();
    if (engine::Button* button = shopButton.get()) button->onClick.Remove(_shopButtonListener);
    _shopButtonListener = 0;
}

void GuiInventory::Update() {
    // With no variable assigned, cleaning counts as inactive and the key works.
    const bool cleaning = _isGlassCleaningModeActive && _isGlassCleaningModeActive->Value();
    if (!cleaning && useInventoryKeyCode != engine::KeyCode::None && engine::Input::GetKeyDown(useInventoryKeyCode) &&
        canUseInventory) {
        UseInventory();
    }
}

void GuiInventory::TryOpenInventory() {
    if (canUseInventory) UseInventory();
}

bool GuiInventory::IsWindowShown() const {
    engine::GameObject* w = _window.get();
    return w && w->activeSelf();
}

void GuiInventory::UseInventory() {
    // Goes by the window's real active state, not by isInventoryOpen.
    if (IsWindowShown()) CloseInventoryAndSetRestValues();
    else OpenInventory();
}

void GuiInventory::OpenInventory() {
    if (InspectItem::isNowInspectorOpen) {
        if (InspectorGuiManager* inspector = inspectorGuiManager.get()) inspector->CloseInspector();
    }
    PlaySound("OpenInventory");
    // What is switched here is switched back in CloseInventoryAndSetRestValues; a flag added here
    // needs its counterpart there.
    isInventoryOpen = true;
    PlayerExactLook::canMakeOhterActions = false;
    PlayerMove::CanMove = false;
    if (engine::GameObject* w = _window.get()) w->SetActive(true);
}

void GuiInventory::CloseInventoryAndSetRestValues() {
    // Code that clears canUseInventory must close the shop before doing so, because afterwards
    // this returns without touching the window or the flags.
    if (!canUseInventory) return;
    CloseInventory();
    if (MainIconsManager* icons = mainIconsManager.get()) icons->ResetAll();
    if (engine::GameObject* selector = itemSelector.get()) selector->SetActive(false);
    isInventoryOpen = false;
    PlayerExactLook::canMakeOhterActions = true;
    PlayerMove::EnableMove();
    if (engine::GameObject* w = _window.get()) w->SetActive(false);
}

void GuiInventory::CloseInventory() {
    PlaySound("CloseInventory");
    if (ItemPanel* panel = itemPanel.get()) panel->CloseItemPanel();
}

// One level per call, as each branch returns. With a tab showing and no item panel, the first call
// hides the tabs and the selector, and the next finds no active tab and closes the window.
void GuiInventory::MoveViewBackOneLevel() {
    ItemPanel* panel = itemPanel.get();
    if (panel && panel->enabled() && panel->gameObject()->activeInHierarchy() && ItemPanel::isPanelOpen) {
        panel->CloseItemPanel();
        return;
    }
    bool anyTabs = false;
    for (const auto& p : subcategoryPanels) {
        if (p && p->activeInHierarchy()) anyTabs = true;
    }
    if (!anyTabs) {
        CloseInventoryAndSetRestValues();
        return;
    }
    if (engine::GameObject* selector = itemSelector.get()) selector->SetActive(false);
    for (const auto& p : subcategoryPanels) {
        if (p) p->SetActive(false);
    }
}

void GuiInventory::SetNewCategory(ItemCategory newCategory) {
    // Closed before the grid changes, so the panel does not stay open on an item of the previous
    // category.
    if (ItemPanel* panel = itemPanel.get()) panel->CloseItemPanel();
    if (GUIItemsSpawner* spawner = guiItemsSpawner.get()) spawner->RefreshItems(newCategory);
}

}  // namespace game

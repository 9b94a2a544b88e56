/*
 * Switches one category icon between chosen and unchosen, looking up the objects it drives on
 * first use. Clicking and resetting both go through Initialize, so either may be called before
 * Start.
 */
#include "game/interaction/IconUIManager.h"

#include "engine/ui/Button.h"
#include "game/interaction/GUICategoryButton.h"
#include "game/interaction/SubcategoryIcon.h"
#include "game/interaction/SubcategoryIconsManager.h"

namespace game {

void IconUIManager::Initialize() {
    if (_initialized) return;
    // Set before the lookups, so they run once even when a child or the panel is absent; what was
    // not found stays null and is skipped later.
    _initialized = true;
    if (transform()->childCount() > 1) selector = transform()->GetChild(1)->gameObject();
    if (engine::GameObject* panel = subcategoryToOpen.get()) {
        subcategoryIconsManager = panel->GetComponentInChildren<SubcategoryIconsManager>(true);
        if (SubcategoryIconsManager* m = subcategoryIconsManager.get(); m && !m->subcategoryIconArray.empty()) {
            if (SubcategoryIcon* first = m->subcategoryIconArray.front().get()) {
                guiCategoryButton = first->gameObject()->GetComponentInChildren<GUICategoryButton>(true);
            }
        }
    }
}

void IconUIManager::PointerClickButton() {
    Initialize();
    if (engine::GameObject* s = selector.get()) s->SetActive(true);
    if (engine::GameObject* panel = subcategoryToOpen.get()) panel->SetActive(true);
    if (SubcategoryIconsManager* m = subcategoryIconsManager.get()) {
        // Clears the tabs before activating the first, so a tab left from an earlier visit does
        // not stay chosen beside it.
        m->ResetAll();
        if (!m->subcategoryIconArray.empty()) {
            if (SubcategoryIcon* first = m->subcategoryIconArray.front().get()) first->Activate();
        }
    }
    if (GUICategoryButton* button = guiCategoryButton.get()) button->Click();
    if (engine::GameObject* s = itemSelector.get()) s->SetActive(true);
    isClicked = true;
}

// Leaves itemSelector as it is, although PointerClickButton shows it; GuiInventory hides its own
// selector on closing.
void IconUIManager::ResetButton() {
    Initialize();
    if (engine::GameObject* s = selector.get()) s->SetActive(false);
    if (engine::GameObject* panel = subcategoryToOpen.get()) panel->SetActive(false);
    isClicked = false;
}

}  // namespace game

/*
 * Labels a shop tab and connects its button to the shop's grid. Awake fills in missing label and
 * button references, looks up the category's term and adds the click listener; Click passes the
 * category on.
 */
#include "game/interaction/GUICategoryButton.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/interaction/GuiInventory.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

std::string GUICategoryButton::TermFor(ItemCategory category) {
    switch (category) {
        case ItemCategory::AquariumsRect: return "SubcategoryFishTanks";
        case ItemCategory::Filters: return "SubcategoryFilters";
        case ItemCategory::FishFoodCarnivore: return "SubcategoryCarnivoreFood";
        case ItemCategory::FreshFish:
        case ItemCategory::FreshPlants: return "SubcategoryFreshWater";
        case ItemCategory::Rocks: return "SubcategoryRocks";
        case ItemCategory::Shells: return "SubcategoryShells";
        case ItemCategory::Temperature: return "SubcategoryHeaters";
        case ItemCategory::Wood: return "SubcategoryWood";
        case ItemCategory::FishFoodHerbivore: return "SubcategoryHerbivoreFood";
        // An empty term makes Awake skip the lookup and keep the label's existing text.
        default: return "";
    }
}

void GUICategoryButton::Awake() {
    if (!_subcategoryLabel) _subcategoryLabel = gameObject()->GetComponentInChildren<engine::Text>(true);
    if (!_button) _button = gameObject()->GetComponent<engine::Button>();
    const std::string term = TermFor(itemsCategory);
    if (!term.empty()) {
        const std::string text = LocalizedTexts::Get(term);
        // This is also true for an empty string, so neither an empty nor a whitespace-only
        // translation replaces the label. The unsigned char parameter matters because isspace is
        // undefined for negative values, which bytes of accented letters can be.
        const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
        if (!blank) {
            if (engine::Text* label = _subcategoryLabel.get()) label->SetText(text);
        }
    }
    if (engine::Button* b = _button.get()) {
        engine::Ref<GUICategoryButton> self = this;
        b->onClick.Add([self] {
            if (self) self->Click();
        });
    }
}

void GUICategoryButton::Click() {
    // The shop is looked up at click time, so guiInventory may be assigned after Awake.
    if (GuiInventory* shop = guiInventory.get()) shop->SetNewCategory(itemsCategory);
}

}  // namespace game

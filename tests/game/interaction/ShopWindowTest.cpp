// The shop window as the game builds it, headless: opening and closing with their switches,
// the shop key (Tab, the saved binding, ignored while the glass is cleaned, a toggle), the back
// button's three levels, the category tabs' looks and terms.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/economy/NewItemsManager.h"
#include "game/economy/PlayerLevelManager.h"
#include "game/interaction/GUICategoryButton.h"
#include "game/interaction/GUIItem.h"
#include "game/interaction/IconUIManager.h"
#include "game/interaction/ItemPanel.h"
#include "game/interaction/MainIconsManager.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"
#include "game/interaction/SubcategoryIcon.h"
#include "game/localization/LocalizedTexts.h"
#include "game/scenes/ShopScreen.h"
#include "game/session/KeyBindings.h"
#include "tests/game/interaction/ShopTestKit.h"

using game::GuiInventory;

namespace {

// Replaces the kit's bare shop with the screen the game builds, keeping the rest of the kit's
// world. Tests must use the fixture's own shop and window, because those in w are destroyed during
// SetUp.
class ShopWindow : public ::testing::Test {
protected:
    shoptest::World w;
    GuiInventory* shop = nullptr;
    engine::GameObject* window = nullptr;

    void SetUp() override {
        auto* hud = engine::UiFactory::CreateCanvas("HUD", 100)->gameObject();
        game::ShopScreen::Build(hud, nullptr);
        {
            // The level manager fills the catalogue, as the game scene sets it up.
            engine::BuildScope build;
            // The inner braces keep the build scope open until the levels and the items manager
            // are both set. The search includes inactive objects, since the shop is built closed.
            auto* levels = engine::GameObject::Create("Levels")->AddComponent<game::PlayerLevelManager>();
            levels->LoadFrom(game::GameData::Shared().PlayerLevels());
            levels->newItemsManager = engine::FindObjectOfType<game::NewItemsManager>(true);
        }
        // Two shops exist at this point, the kit's and the one just built, so the right one is
        // whichever is not the kit's. The search has to come before the kit's shop is destroyed,
        // while the comparison is still meaningful.
        for (auto* s : engine::FindObjectsOfType<GuiInventory>(true)) {
            if (s != w.shop) shop = s;
        }
        engine::DestroyImmediate(w.shop->gameObject());  // the kit's stand-in; the real one is built here
        window = shop->_window.get();
        w.Run(2);
    }
    // Queues a press for the next frame, then runs two frames: one in which the key is seen and
    // one for what follows from it.
    void Key(engine::KeyCode key) {
        w.script->Next().KeyPress(key);
        w.Run(2);
    }
    game::IconUIManager* Main(int i) { return shop->mainIconsManager->iconUiManagersArray[static_cast<size_t>(i)].get(); }
    // Looks at the state in the hierarchy, so a panel also counts as hidden when a parent such as
    // the window is off. Empty entries are skipped.
    bool AnyTabsShown() {
        for (const auto& p : shop->subcategoryPanels) {
            if (p && p->activeInHierarchy()) return true;
        }
        return false;
    }
};

TEST_F(ShopWindow, OpeningAndClosingSwitchTheCameraAndWorldTaps) {
    ASSERT_FALSE(window->activeSelf()) << "closed at start";
    shop->UseInventory();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(GuiInventory::isInventoryOpen);
    EXPECT_FALSE(game::PlayerExactLook::canMakeOhterActions);
    EXPECT_FALSE(game::PlayerMove::CanMove);
    // Opens a category first, so that closing has tabs to reset.
    shop->mainIconsManager->ClickNewButton(Main(1));
    EXPECT_TRUE(AnyTabsShown());
    shop->CloseInventoryAndSetRestValues();
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(GuiInventory::isInventoryOpen);
    EXPECT_TRUE(game::PlayerExactLook::canMakeOhterActions);
    EXPECT_FALSE(AnyTabsShown()) << "closing resets the tabs";
    EXPECT_FALSE(shop->itemSelector->activeSelf());

    // The flag holds back closing but not this direct call to open: the window was shut above and
    // is found open below. The flag is static, so it is set back to true for the tests that
    // follow.
    GuiInventory::canUseInventory = false;
    shop->UseInventory();
    shop->CloseInventoryAndSetRestValues();
    EXPECT_TRUE(window->activeSelf()) << "nothing closes while the shop may not be used";
    GuiInventory::canUseInventory = true;
}

TEST_F(ShopWindow, TheShopKeyTogglesItUnlessTheGlassIsBeingCleaned) {
    EXPECT_EQ(GuiInventory::useInventoryKeyCode, engine::KeyCode::Tab) << "Tab unless the saved controls say otherwise";
    Key(engine::KeyCode::Tab);
    EXPECT_TRUE(GuiInventory::isInventoryOpen);
    Key(engine::KeyCode::Tab);
    EXPECT_FALSE(GuiInventory::isInventoryOpen) << "a second press closes it";
    shop->_isGlassCleaningModeActive->SetValue(true);
    Key(engine::KeyCode::Tab);
    EXPECT_FALSE(GuiInventory::isInventoryOpen) << "ignored while the glass is cleaned";
    // Cleared again so that the next refusal can come only from canUseInventory.
    shop->_isGlassCleaningModeActive->SetValue(false);
    GuiInventory::canUseInventory = false;
    Key(engine::KeyCode::Tab);
    EXPECT_FALSE(GuiInventory::isInventoryOpen) << "ignored while the shop may not be used (pause)";
    GuiInventory::canUseInventory = true;
    // Tab is tried first to show that the new binding takes its place and is not merely added to
    // it.
    GuiInventory::useInventoryKeyCode = engine::KeyCode::B;
    Key(engine::KeyCode::Tab);
    EXPECT_FALSE(GuiInventory::isInventoryOpen);
    Key(engine::KeyCode::B);
    EXPECT_TRUE(GuiInventory::isInventoryOpen) << "a saved binding replaces Tab";
}

TEST_F(ShopWindow, BackStepsOutOfTheItemPanelThenTheTabsThenTheShop) {
    shop->UseInventory();
    // A category has to be opened before the search for a tile, because the search that follows
    // finds active objects only.
    shop->mainIconsManager->ClickNewButton(Main(0));
    auto* tile = engine::FindObjectOfType<game::GUIItem>();
    ASSERT_NE(tile, nullptr);
    tile->OnButtonClick();
    ASSERT_TRUE(game::ItemPanel::isPanelOpen);
    ASSERT_NE(shop->itemPanel->PreviewModel(), nullptr);
    // Keeps a reference that turns false once its object is destroyed. A raw pointer could not be
    // tested after the panel closes.
    engine::Ref<engine::GameObject> preview = shop->itemPanel->PreviewModel();

    shop->MoveViewBackOneLevel();
    // One frame lets the destruction of the preview take effect before it is checked.
    w.Run(1);
    EXPECT_FALSE(game::ItemPanel::isPanelOpen);
    EXPECT_FALSE(preview) << "the preview goes with the panel";
    EXPECT_TRUE(AnyTabsShown());
    // Each step back undoes just one level: with the item panel gone this hides the tabs and
    // leaves the window open, and the next call closes the window.
    shop->MoveViewBackOneLevel();
    EXPECT_FALSE(AnyTabsShown());
    EXPECT_TRUE(window->activeSelf());
    shop->MoveViewBackOneLevel();
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(ShopWindow, TabsKeepTheirColourAndShowTheirStateInAlphaAndTakeTheirTerms) {
    shop->UseInventory();
    shop->mainIconsManager->ClickNewButton(Main(1));  // devices: filters, heaters
    std::vector<game::SubcategoryIcon*> tabs;
    // Only active tabs are found, so the count of two covers the opened category and not the tabs
    // of the others.
    for (auto* t : engine::FindObjectsOfType<game::SubcategoryIcon>()) tabs.push_back(t);
    ASSERT_EQ(tabs.size(), 2u);
    // The search promises no order, so the clicked flag decides which tab is the active one.
    game::SubcategoryIcon* active = tabs[0]->isClicked ? tabs[0] : tabs[1];
    game::SubcategoryIcon* idle = active == tabs[0] ? tabs[1] : tabs[0];
    EXPECT_FLOAT_EQ(active->buttonImage->color().a, 1.0f);
    // An idle tab rests at 0.65 and rises to 0.9 under the pointer, while the active one stays at
    // 1 in either case.
    EXPECT_FLOAT_EQ(idle->buttonImage->color().a, 0.65f);
    idle->PointerEnterButton();
    EXPECT_FLOAT_EQ(idle->buttonImage->color().a, 0.9f);
    EXPECT_FLOAT_EQ(idle->_subcategoryLabel->color().a, 0.9f) << "the label follows";
    idle->PointerExitButton();
    EXPECT_FLOAT_EQ(idle->buttonImage->color().a, 0.65f);
    active->PointerEnterButton();
    EXPECT_FLOAT_EQ(active->buttonImage->color().a, 1.0f) << "the active tab does not hover";
    EXPECT_FLOAT_EQ(idle->buttonImage->color().r, idle->imageColor.r) << "only the alpha changes";

    // Fish and plants for fresh water share one term, and a category without a term of its own,
    // such as Soil, gives an empty string.
    struct Term { game::ItemCategory category; const char* term; };
    for (const Term t : {Term{game::ItemCategory::AquariumsRect, "SubcategoryFishTanks"}, Term{game::ItemCategory::FreshFish, "SubcategoryFreshWater"},
                         Term{game::ItemCategory::FreshPlants, "SubcategoryFreshWater"}, Term{game::ItemCategory::Temperature, "SubcategoryHeaters"},
                         Term{game::ItemCategory::FishFoodHerbivore, "SubcategoryHerbivoreFood"}, Term{game::ItemCategory::Soil, ""},
                         Term{game::ItemCategory::SaltFish, ""}}) {
        EXPECT_EQ(game::GUICategoryButton::TermFor(t.category), t.term);
    }
    // Includes inactive buttons, so the label is checked wherever its tab happens to be hidden.
    for (auto* b : engine::FindObjectsOfType<game::GUICategoryButton>(true)) {
        if (b->itemsCategory == game::ItemCategory::Temperature) {
            EXPECT_EQ(b->_subcategoryLabel->text(), game::LocalizedTexts::Get("SubcategoryHeaters"));
        }
    }
}

}  // namespace

// Peeling backgrounds with the scraper and buying them: a tap on the panel through the camera's
// ray and the scraper ray pays the truncated value, shows it floating, destroys the panel and the
// decorations standing on it; another tool peels nothing; one panel per frame; a background bought
// in the shop hangs on the back wall worth its price.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/aquarium/Background.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/data/ItemInstance.h"
#include "game/economy/EarndMoneyAnimation.h"
#include "game/economy/Money.h"
#include "game/economy/ShowSellItemMoney.h"
#include "game/interaction/GUIItem.h"
#include "game/interaction/InventoryUsageExample.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/ShopEconomy.h"
#include "game/interaction/TakeOffBackground.h"
#include "game/scenes/HudBuilder.h"
#include "tests/game/interaction/ShopTestKit.h"

using engine::Vector3;
using game::Background;
using game::TakeOffBackground;
using game::ToolAction;

namespace {

// The purchase dispatcher listening to an equipped-item slot, as the shop wires it; it stops
// listening before the slot goes.
struct Purchases {
    game::ItemInstance slot{"Equipped"};
    engine::GameObject* go = nullptr;
    Purchases() {
        // The object stays inactive while the component is given its slot, so the pointer is
        // already set when SetActive(true) lets it start listening.
        go = engine::GameObject::Create("Purchases");
        go->SetActive(false);
        go->AddComponent<game::InventoryUsageExample>()->_currentlyEquippedItem = &slot;
        go->SetActive(true);
    }
    // A destructor's body runs before the members are destroyed, so the listener is gone while
    // slot still exists.
    ~Purchases() { engine::DestroyImmediate(go); }
};

// The world sits in an optional so that Fresh can drop it and build another in the middle of a
// test. Tests that loop over cases rely on this to start each case with a bare wall and the same
// purse.
class Peeling : public ::testing::Test {
protected:
    std::optional<shoptest::World> world;
    shoptest::World& w() { return *world; }

    void SetUp() override { Fresh(0); }
    // A world around a tank of the given size, the camera in front of it looking at the back wall.
    void Fresh(int tankSize) {
        // The old world has to go before the runtime is reset, and the new one must come after it,
        // so that neither holds objects from the wrong side of the reset.
        world.reset();
        engine::Runtime::Get().Reset();
        world.emplace();
        // Size 0 keeps the tank the world came with. For another size the tank is replaced, and
        // w().tank and both static references move to the new one together, so none is left on the
        // tank just destroyed.
        if (tankSize != 0) {
            engine::Destroy(w().tank->gameObject());
            w().tank = scenetest::MakeTank(tankSize);
            game::DesignerBenchEMpty::DesignerAquarium = w().tank->gameObject();
            game::DesignerBenchEMpty::DesignerAquariumScript = w().tank;
        }
        // This comes first because FloatingMoneyTemplate is read just below to fill
        // animationHolder.
        game::HudBuilder::RegisterTemplates();
        engine::GameObject::Create("Money")->AddComponent<game::Money>();
        engine::GameObject::Create("Economy")->AddComponent<game::ShowSellItemMoney>()->animationHolder =
            game::HudBuilder::FloatingMoneyTemplate;
        // The camera takes the height of the wall's middle and stands at z -0.6 without rotation,
        // so the ray through the screen centre runs level along +z to the wall. Tap depends on
        // this placement.
        const Vector3 middle = Walls()->backgroundTransform->position();
        w().camera->transform()->SetPositionAndRotation(Vector3(0, middle.y, -0.6f), engine::Quaternion::identity());
        w().camera->gameObject()->AddComponent<game::PlayerExactLook>();
        // Tests that set no balance of their own count from this 100.
        game::SavedValueBetweenScenes::SetMoney(100);
        w().Run(2);
    }
    Background* Walls() { return w().tank->gameObject()->GetComponent<Background>(); }
    TakeOffBackground* Hang(int wall, float value) {
        return TakeOffBackground::HangOnWall(*Walls(), wall, "Shop/background_ocean", value);
    }
    // A click at the middle of the screen, where the camera looks (the back wall's middle).
    void Tap() {
        w().script->Next().Click({640, 360});
        w().Run(3);
    }
};

TEST_F(Peeling, PeelingAPanelWorthTwelvePointNinePaysTwelveShowsItAndDestroysItsDecorations) {
    // A Ref turns false once its object is destroyed, so the checks after the tap can ask whether
    // the panel still exists; a raw pointer would dangle there.
    engine::Ref<TakeOffBackground> panel = Hang(0, 12.9f);
    ASSERT_TRUE(panel);
    game::GrabItem* rock = scenetest::PlaceItem(w().tank, "stone_big_red", {0.13f, 0.05f, 0.05f});
    engine::Ref<engine::GameObject> rockHolder = rock->GetGrabItemHolder();
    // The rock is put on the panel's list by hand. The list takes the holder, not the GrabItem, so
    // it is the holder that must be gone after the peel.
    panel->decorationListOnBackground.emplace_back(rockHolder.get());
    game::IsAquariumEmpty* contents = w().tank->IsAquariumEmpty();
    // Counting beforehand keeps the test independent of what the tank already contains.
    const int decorations = contents->GetTotalDecorationCount();
    w().Run(1);

    game::TankController::currentAction = ToolAction::TakeOffBackground;
    Tap();
    // 100 plus 12.9 cut to 12 gives 112; rounding would have given 113.
    EXPECT_EQ(game::SavedValueBetweenScenes::Money(), 112);
    EXPECT_FALSE(panel) << "the panel is gone";
    EXPECT_FALSE(rockHolder) << "and the rock that stood on it";
    EXPECT_EQ(contents->GetTotalDecorationCount(), decorations - 1);
    EXPECT_FALSE(Walls()->isFirstWall);
    bool shown = false;
    for (auto* text : engine::FindObjectsOfType<game::EarndMoneyAnimation>())
        if (text->moneyText && text->moneyText->text() == game::EarndMoneyAnimation::Label(12)) shown = true;
    EXPECT_TRUE(shown) << "the money floats where the panel was";
    EXPECT_NE(engine::GameObject::Find("Background peel"), nullptr) << "the peel shows";
    w().RunSeconds(1.0f);
    EXPECT_EQ(engine::GameObject::Find("Background peel"), nullptr) << "and is over soon";
    // The scraper is still the current tool, so a bare wall is the one thing that can keep the
    // balance at 112.
    Tap();
    EXPECT_EQ(game::SavedValueBetweenScenes::Money(), 112) << "nothing left to peel";
}

TEST_F(Peeling, AnyOtherToolLeavesThePanelAlone) {
    for (ToolAction action : {ToolAction::Empty, ToolAction::CleanGlass, ToolAction::PutBackground}) {
        Fresh(0);
        engine::Ref<TakeOffBackground> panel = Hang(0, 30.0f);
        w().Run(1);
        game::TankController::currentAction = action;
        Tap();
        EXPECT_TRUE(panel) << static_cast<int>(action);
        EXPECT_EQ(game::SavedValueBetweenScenes::Money(), 100);
        EXPECT_TRUE(Walls()->isFirstWall);
    }
}

TEST_F(Peeling, ThePayOutIsTruncatedAndNeverTakesMoney) {
    struct Case { float value; int paid; };
    // Cutting and rounding differ for 12.9 and 0.99, which pay 12 and 0 instead of 13 and 1. A
    // worth of -3.5 pays 0, so the purse stays at 100 and does not drop to 97.
    for (const Case c : {Case{12.9f, 12}, Case{0.99f, 0}, Case{30.0f, 30}, Case{-3.5f, 0}}) {
        Fresh(0);
        TakeOffBackground* panel = Hang(0, 0.0f);
        // The worth is reached in two steps so that both methods count: 0 + 13.9 - 1 leaves 12.9,
        // and 0 - 2.5 - 1 leaves -3.5.
        panel->AddBackgroundValue(c.value + 1.0f);
        panel->SubtractBackgroundValue(1.0f);
        panel->TakeOff();
        EXPECT_EQ(game::SavedValueBetweenScenes::Money(), 100 + c.paid) << c.value;
    }
}

TEST_F(Peeling, TwoPanelsInOneFrameOnlyTheFirstPeels) {
    Fresh(2);  // a medium tank takes one background per wall
    ASSERT_TRUE(Walls()->canPutManyBackground);
    engine::Ref<TakeOffBackground> back = Hang(0, 20.0f);
    engine::Ref<TakeOffBackground> left = Hang(1, 25.0f);
    w().Run(1);
    game::TankController::currentAction = ToolAction::TakeOffBackground;
    // Both calls come with no frame run between them, which is what makes them fall in the same
    // frame.
    back->EventStart();
    left->EventStart();
    // 100 + 20 is 120; the left panel's 25 is not paid yet, and its canTakeOff stays true so that
    // it can still be peeled later.
    EXPECT_EQ(game::SavedValueBetweenScenes::Money(), 120);
    EXPECT_TRUE(left->canTakeOff);
    w().Run(1);
    EXPECT_FALSE(back);
    ASSERT_TRUE(left);
    EXPECT_TRUE(Walls()->isSecondWall);
    left->EventStart();  // a later frame
    EXPECT_EQ(game::SavedValueBetweenScenes::Money(), 145);
}

TEST_F(Peeling, ABoughtBackgroundHangsOnTheBackWallWorthItsPriceAndPeelsForIt) {
    Purchases shop;
    game::SavedValueBetweenScenes::SetMoney(200);
    const auto* ocean = shoptest::Item("background_ocean");
    const int price = game::InventoryUsageExample::PriceOf(*ocean);
    // Setting the slot is the purchase itself: the balance is checked with no frame run in
    // between, so the listener has to charge and hang within this call. The cast is needed because
    // shoptest::Item hands out a const item.
    shop.slot.SetInstance(const_cast<game::PlaceableItem*>(ocean));
    EXPECT_EQ(game::ShopEconomy::Balance(), 200 - price);
    ASSERT_TRUE(Walls()->isFirstWall);
    engine::GameObject* hung = Walls()->currentBackground.get();
    ASSERT_NE(hung, nullptr);
    EXPECT_EQ(hung->transform()->parent(), Walls()->backgroundTransform.get());
    auto* panel = hung->GetComponent<TakeOffBackground>();
    ASSERT_NE(panel, nullptr);
    // The price is a whole number, so cutting the value on the peel loses nothing and the balance
    // can return to exactly 200.
    EXPECT_FLOAT_EQ(panel->backgroundValue, static_cast<float>(price));
    w().Run(2);
    game::TankController::currentAction = ToolAction::TakeOffBackground;
    Tap();
    EXPECT_EQ(game::ShopEconomy::Balance(), 200) << "peeling pays the price back";
}

TEST_F(Peeling, OnATankWithOnePerWallASecondPurchaseGoesOnASideWall) {
    Fresh(2);
    Purchases shop;
    game::SavedValueBetweenScenes::SetMoney(500);
    shop.slot.SetInstance(const_cast<game::PlaceableItem*>(shoptest::Item("background_ocean")));
    shop.slot.SetInstance(const_cast<game::PlaceableItem*>(shoptest::Item("background_moss")));
    EXPECT_TRUE(Walls()->isFirstWall);
    EXPECT_TRUE(Walls()->isSecondWall);
    ASSERT_TRUE(Walls()->currentBackgroundArray[1]);
    // The moss flag tells the two purchases apart: it shows that the second one, not the first,
    // ended up on wall 1.
    EXPECT_TRUE(Walls()->currentBackgroundArray[1]->GetComponent<TakeOffBackground>()->isMossBackground);
}

}  // namespace

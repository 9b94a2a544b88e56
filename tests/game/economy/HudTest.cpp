// The HUD refresh: defaults with no tank on the bench, the bench tank's counters over their limits
// as they stand (7/6 too), the value rounded half to even with its sell button, selling the tank
// after the popup's question (12.5 pays 12, 13.5 pays 14; cancel pays nothing), the level badge,
// and refreshes that reach only enabled controllers.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/session/HudRefresh.h"
#include "game/economy/PlayerLevelManager.h"
#include "game/economy/PlayerLevelUI.h"
#include "game/scenes/HudBuilder.h"
#include "game/screens/AquariumValueUI.h"
#include "game/screens/InGameUIController.h"
#include "game/screens/LimitCounterUI.h"
#include "game/screens/SimplePopup.h"
#include "game/screens/UIManager.h"
#include "game/scenes/PopupBuilder.h"
#include "game/economy/Money.h"
#include "game/localization/LocalizedTexts.h"
#include "game/aquarium/GrabItem.h"
#include "tests/game/aquarium/TankTestKit.h"

namespace game {
namespace {

// Each test gets a freshly built HUD that has already run one frame. A test then sets the static
// bench references or the stored level, asks for a refresh and reads the label texts back, so both
// the numbers and their format are checked.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        hud = HudBuilder::Build().controller;
        runner.RunFrames(1);
    }
    std::string Counter(const engine::Ref<LimitCounterUI>& c) const { return c->limitedResourceLabel->text(); }
    bool SellShown() const { return hud->aquariumValueUI->sellAquariumButton->gameObject()->activeSelf(); }

    engine::HeadlessRunner runner;
    InGameUIController* hud = nullptr;
};

TEST_F(HudTest, WithNoTankOnTheBenchEveryCounterReadsZeroAndSellIsHidden) {
    // The refresh runs inside this static call: the labels are read straight after it with no
    // frame in between.
    InGameUIController::RequestUIUpdate();
    EXPECT_EQ(Counter(hud->decorationsLimitCounter), "0/0");
    EXPECT_EQ(Counter(hud->fishLimitCounter), "0/0");
    EXPECT_EQ(Counter(hud->plantsLimitCounter), "0/0");
    EXPECT_EQ(hud->aquariumValueUI->limitedResourceLabel->text(), "0$");
    EXPECT_EQ(hud->aquariumValueUI->aquariumCapacityLabel->text(), "0L");
    EXPECT_FALSE(SellShown());
}

TEST_F(HudTest, BenchTankCountersShowContentsOverLimitsEvenPastTheLimit) {
    tanktest::BareTank tank = tanktest::MakeBareTank("tank_nano");  // 6 decorations, 6 fish, 4 plants
    // Seven stones go in against a limit of six. Adding does not refuse the extra one, so the
    // counter has to print 7/6 instead of stopping at 6/6.
    for (int i = 0; i < 7; ++i) tank.contents->AddItemInAquarium(tanktest::MakePlaced("stone_small_round_gray", tank.object->transform()));
    tank.contents->AddItemInAquarium(tanktest::MakePlaced("plant_vallisneria", tank.object->transform()));
    // The bench is described by two static references, the tank object and its controller, and
    // they are set as a pair.
    DesignerBenchEMpty::DesignerAquarium = tank.object;
    DesignerBenchEMpty::DesignerAquariumScript = tank.controller;
    runner.RunFrames(1);
    InGameUIController::RequestUIUpdate();
    EXPECT_EQ(Counter(hud->decorationsLimitCounter), "7/6");
    EXPECT_EQ(Counter(hud->plantsLimitCounter), "1/4");
    EXPECT_EQ(Counter(hud->fishLimitCounter), "0/6");
    // The expected text is computed with the same function the sale uses for its value, so this
    // check does not depend on catalogue prices.
    EXPECT_EQ(hud->aquariumValueUI->limitedResourceLabel->text(),
              std::to_string(AquariumValueUI::BenchTankValue()) + "$");
    EXPECT_EQ(SellShown(), AquariumValueUI::BenchTankValue() > 0);
}

TEST_F(HudTest, ValueWidgetRoundsTheWayTheRefreshPassesItAndHidesSellAtZero) {
    tanktest::BareTank tank = tanktest::MakeBareTank("tank_nano");
    DesignerBenchEMpty::DesignerAquarium = tank.object;
    DesignerBenchEMpty::DesignerAquariumScript = tank.controller;
    AquariumValueUI* value = hud->aquariumValueUI.get();
    // Calling the widget directly fixes the value at 12 and the capacity at 20, whatever the bench
    // tank is worth.
    value->UpdateUI(12, 20);
    EXPECT_EQ(value->limitedResourceLabel->text(), "12$");
    EXPECT_EQ(value->aquariumCapacityLabel->text(), "20L");
    EXPECT_TRUE(SellShown());
    value->UpdateUI(0, 20);
    EXPECT_FALSE(SellShown());
}

TEST_F(HudTest, SellingTheBenchTankAsksFirstThenPaysItsValueRoundedHalfToEven) {
    UIManager* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    ui->simplePopup = PopupBuilder::BuildSimplePopup();
    Money* money = engine::GameObject::Create("Money")->AddComponent<Money>();
    AquariumValueUI* value = hud->aquariumValueUI.get();
    struct Case {
        float worth;
        int paid;
    };
    // Both values are exact in binary, so they are true halves. Rounding half up would pay 13 for
    // 12.5, and cutting off the fraction would pay 13 for 13.5; only half to even gives 12 and 14.
    for (const Case& c : {Case{12.5f, 12}, Case{13.5f, 14}}) {
        SCOPED_TRACE(c.worth);
        // A tank of no catalogue cost holding one decoration of that worth.
        tanktest::BareTank tank = tanktest::MakeBareTank("");
        GrabItem* rock = tanktest::MakePlaced("stone_big_red", tank.object->transform());
        tank.contents->AddItemInAquarium(rock);
        // The cost is changed after the rock is in the tank and before the refresh, so the tank's
        // value has to be read from the item at that later moment.
        rock->SetNewCost(c.worth);
        DesignerBenchEMpty::DesignerAquarium = tank.object;
        DesignerBenchEMpty::DesignerAquariumScript = tank.controller;
        // Money carries over from one case to the next, so each case compares with its own
        // starting balance.
        const int before = money->GetMoney();
        HudRefresh::Request();
        runner.RunFrames(1);
        ASSERT_TRUE(SellShown());

        value->sellAquariumButton->Press();
        runner.RunFrames(1);
        ASSERT_TRUE(ui->simplePopup->IsShown());
        EXPECT_EQ(ui->simplePopup->titleField->text(), LocalizedTexts::Get("TextAreYouSure"));
        std::string question = LocalizedTexts::Get("TextSellAquariumPopUp");
        // The question names the rounded amount, 12 and not 12.5, so the player is asked about
        // exactly what will be paid. If the text had no {0}, find would return npos and replace
        // would throw.
        question.replace(question.find("{0}"), 3, std::to_string(c.paid));
        EXPECT_EQ(ui->simplePopup->descField->text(), question);
        EXPECT_EQ(money->GetMoney(), before) << "paid before the answer";

        ui->simplePopup->confirmButton->Press();
        runner.RunFrames(1);
        EXPECT_EQ(money->GetMoney(), before + c.paid);
        // A sale clears both bench references. The test asks for no refresh here, so the sale
        // itself must lead to the one that hides the button.
        EXPECT_EQ(DesignerBenchEMpty::DesignerAquarium.get(), nullptr);
        EXPECT_EQ(DesignerBenchEMpty::DesignerAquariumScript.get(), nullptr);
        EXPECT_FALSE(SellShown());
    }

    // Cancelled: nothing is paid and the tank stays on the bench.
    tanktest::BareTank kept = tanktest::MakeBareTank("tank_nano");
    DesignerBenchEMpty::DesignerAquarium = kept.object;
    DesignerBenchEMpty::DesignerAquariumScript = kept.controller;
    const int before = money->GetMoney();
    // The last sale left the button hidden and no refresh has run since this tank was put on the
    // bench, so the click handler is called directly.
    value->OnSellButtonClicked();
    ui->simplePopup->cancelButton->Press();
    runner.RunFrames(1);
    EXPECT_EQ(money->GetMoney(), before);
    EXPECT_EQ(DesignerBenchEMpty::DesignerAquarium.get(), kept.object);
}

TEST_F(HudTest, LevelBadgeShowsLevelExperienceAndAnEmptyBarForAZeroThreshold) {
    // The badge draws on two places: level and experience come from the stored preferences, the
    // threshold from a static field. 30 of 120 fills a quarter of the bar.
    engine::PlayerPrefs::SetInt("PlayerLevel", 4);
    engine::PlayerPrefs::SetInt("PlayerExperience", 30);
    PlayerLevelManager::NextLevelExpThreshold = 120;
    InGameUIController::RequestUIUpdate();
    PlayerLevelUI* level = hud->playerLevelUI.get();
    EXPECT_EQ(level->playerLevelLabel->text(), "4");
    EXPECT_EQ(level->playerExpLabel->text(), "30/120");
    EXPECT_FLOAT_EQ(level->playerExpFill->fillAmount(), 0.25f);
    // A zero threshold must give an empty bar, since 7 divided by 0 would be infinite. The label
    // still prints the raw numbers.
    level->UpdateUI(2, 7, 0);
    EXPECT_EQ(level->playerExpLabel->text(), "7/0");
    EXPECT_FLOAT_EQ(level->playerExpFill->fillAmount(), 0.0f);
}

TEST_F(HudTest, ARefreshReachesOnlyEnabledControllers) {
    hud->SetEnabled(false);
    // No refresh writes this word, so finding it afterwards proves the label was not touched.
    hud->decorationsLimitCounter->limitedResourceLabel->SetText("stale");
    InGameUIController::RequestUIUpdate();
    EXPECT_EQ(Counter(hud->decorationsLimitCounter), "stale");
    EXPECT_TRUE(InGameUIController::_performUpdate().empty());
    hud->SetEnabled(true);  // enabling refreshes once at once
    EXPECT_EQ(Counter(hud->decorationsLimitCounter), "0/0");
    // Enabling again puts the controller back in the static list exactly once; a second entry
    // would refresh it twice per request.
    EXPECT_EQ(InGameUIController::_performUpdate().size(), 1u);
}

}  // namespace
}  // namespace game

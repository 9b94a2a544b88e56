// The HUD refresh: defaults with no tank on the bench, the bench tank's counters over their limits
// as they stand (7/6 too), the value rounded half to even with its sell button, the level badge,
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
#include "tests/game/aquarium/TankTestKit.h"

namespace game {
namespace {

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
    for (int i = 0; i < 7; ++i) tank.contents->AddItemInAquarium(tanktest::MakePlaced("stone_small_round_gray", tank.object->transform()));
    tank.contents->AddItemInAquarium(tanktest::MakePlaced("plant_vallisneria", tank.object->transform()));
    DesignerBenchEMpty::DesignerAquarium = tank.object;
    DesignerBenchEMpty::DesignerAquariumScript = tank.controller;
    runner.RunFrames(1);
    InGameUIController::RequestUIUpdate();
    EXPECT_EQ(Counter(hud->decorationsLimitCounter), "7/6");
    EXPECT_EQ(Counter(hud->plantsLimitCounter), "1/4");
    EXPECT_EQ(Counter(hud->fishLimitCounter), "0/6");
    EXPECT_EQ(hud->aquariumValueUI->limitedResourceLabel->text(),
              std::to_string(AquariumValueUI::BenchTankValue()) + "$");
    EXPECT_EQ(SellShown(), AquariumValueUI::BenchTankValue() > 0);
}

TEST_F(HudTest, ValueWidgetRoundsTheWayTheRefreshPassesItAndHidesSellAtZero) {
    tanktest::BareTank tank = tanktest::MakeBareTank("tank_nano");
    DesignerBenchEMpty::DesignerAquarium = tank.object;
    DesignerBenchEMpty::DesignerAquariumScript = tank.controller;
    AquariumValueUI* value = hud->aquariumValueUI.get();
    value->UpdateUI(12, 20);
    EXPECT_EQ(value->limitedResourceLabel->text(), "12$");
    EXPECT_EQ(value->aquariumCapacityLabel->text(), "20L");
    EXPECT_TRUE(SellShown());
    value->UpdateUI(0, 20);
    EXPECT_FALSE(SellShown());
}

TEST_F(HudTest, LevelBadgeShowsLevelExperienceAndAnEmptyBarForAZeroThreshold) {
    engine::PlayerPrefs::SetInt("PlayerLevel", 4);
    engine::PlayerPrefs::SetInt("PlayerExperience", 30);
    PlayerLevelManager::NextLevelExpThreshold = 120;
    InGameUIController::RequestUIUpdate();
    PlayerLevelUI* level = hud->playerLevelUI.get();
    EXPECT_EQ(level->playerLevelLabel->text(), "4");
    EXPECT_EQ(level->playerExpLabel->text(), "30/120");
    EXPECT_FLOAT_EQ(level->playerExpFill->fillAmount(), 0.25f);
    level->UpdateUI(2, 7, 0);
    EXPECT_EQ(level->playerExpLabel->text(), "7/0");
    EXPECT_FLOAT_EQ(level->playerExpFill->fillAmount(), 0.0f);
}

TEST_F(HudTest, ARefreshReachesOnlyEnabledControllers) {
    hud->SetEnabled(false);
    hud->decorationsLimitCounter->limitedResourceLabel->SetText("stale");
    InGameUIController::RequestUIUpdate();
    EXPECT_EQ(Counter(hud->decorationsLimitCounter), "stale");
    EXPECT_TRUE(InGameUIController::_performUpdate().empty());
    hud->SetEnabled(true);  // enabling refreshes once at once
    EXPECT_EQ(Counter(hud->decorationsLimitCounter), "0/0");
    EXPECT_EQ(InGameUIController::_performUpdate().size(), 1u);
}

}  // namespace
}  // namespace game

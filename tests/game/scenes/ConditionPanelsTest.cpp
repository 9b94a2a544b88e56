// The inspector's condition panels on real tank contents: stage names, the bar and its percentage,
// the time to the next stage, the skip button after a rewarded video, the range gauges' scales, and
// the needs panel's words and countdown.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/InspectItem.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/interaction/CreatureNeedsPanel.h"
#include "game/interaction/FishStatisticAmount.h"
#include "game/interaction/FishStatisticDecorations.h"
#include "game/interaction/FishStatisticTemperature.h"
#include "game/interaction/GameplaySystems.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/interaction/StatisticsLevel.h"
#include "game/localization/CountedTexts.h"
#include "game/localization/LocalizedTexts.h"
#include "game/scenes/InspectorBuilder.h"
#include "game/services/AdsManager.h"
#include "game/services/ScriptedAdNetwork.h"
#include "tests/game/scenes/SceneTestKit.h"

namespace {

using game::InspectItem;
using game::StatisticsLevel;

// The level table (level 1, 0), (2, 100), (3, 200): running totals 0, 100, 300.
struct ThreeStepModule {
    // Declared before module, so it is destroyed after it: Initialize hands the module a pointer
    // to this vector.
    std::vector<game::LevelUpData> rows;
    game::SatisfactionModule module{{game::SatisfactionModule::SatisfactionCondition::Temperature}};
    // Fills the table first, then gives it to the module, and applies the saved level and total
    // last, on top of the initialized state.
    explicit ThreeStepModule(const std::string& saved) {
        for (int level = 1; level <= 3; ++level) {
            game::LevelUpData row;
            row.level = level;
            row.requiredSatisfaction = (level - 1) * 100;
            rows.push_back(row);
        }
        int total = 0;
        // The addition runs first and its result is stored in the row, so requirements 0, 100 and
        // 200 leave totals 0, 0 + 100 and 100 + 200.
        for (game::LevelUpData& row : rows) row.RequiredTotalSatisfaction = total += row.requiredSatisfaction;
        module.Initialize({0, 3, &rows});
        module.FromJson(saved);
    }
};

TEST(StagePage, StageNamesTimerAndBar) {
    EXPECT_EQ(StatisticsLevel::FishLevelToString(1), "Baby");
    EXPECT_EQ(StatisticsLevel::FishLevelToString(2), "Juvenile");
    EXPECT_EQ(StatisticsLevel::FishLevelToString(3), "Adult");
    EXPECT_EQ(StatisticsLevel::PlantLevelToString(1), "Small");
    EXPECT_EQ(StatisticsLevel::PlantLevelToString(2), "Medium");
    EXPECT_EQ(StatisticsLevel::PlantLevelToString(3), "Big");
    // A level with no stage name of its own falls back to the first one.
    EXPECT_EQ(StatisticsLevel::FishLevelToString(7), "Baby");

    // top marks a creature at its last stage, and there the dashes win over a usable time, as they
    // do for a negative one. Zero is still a time and reads 00:00:00. From a full day on, the days
    // go in front with a dot: 90061 is 86400 + 3661, hence 1.01:01:01.
    struct Timer {
        bool top;
        int seconds;
        const char* shown;
    };
    for (const Timer& t :
         {Timer{false, 3661, "01:01:01"}, Timer{false, -1, "--:--:--"}, Timer{true, 3661, "--:--:--"},
          Timer{false, 0, "00:00:00"}, Timer{false, 86399, "23:59:59"}, Timer{false, 90061, "1.01:01:01"}})
        EXPECT_EQ(StatisticsLevel::TimerText(t.top, t.seconds), t.shown) << t.seconds;

    // 45 of the step's 100 points: the bar at 0.45 and 45%.
    ThreeStepModule at45(R"({"CurrentLevel":1,"TotalSatisfaction":45.0})");
    EXPECT_FLOAT_EQ(StatisticsLevel::Fill(at45.module), 0.45f);
    EXPECT_EQ(StatisticsLevel::PercentText(at45.module), "45%");
    // 150 at level 2 is 50 of the second step's 200.
    ThreeStepModule second(R"({"CurrentLevel":2,"TotalSatisfaction":150.0})");
    EXPECT_FLOAT_EQ(StatisticsLevel::Fill(second.module), 0.25f);
    EXPECT_EQ(StatisticsLevel::PercentText(second.module), "25%");
}

TEST(NeedsWords, CountsTakeTheirPluralFormAndTimesReadAsAPlayerSaysThem) {
    // English parts 1 from the rest, with 0 among the many. Polish takes few for numbers ending in
    // 2 to 4 except 12 to 14, which is why 22 is few while 12 and 14 are many.
    struct Form {
        long long n;
        const char* english;
        const char* polish;
    };
    for (const Form& f : {Form{1, "one", "one"}, Form{2, "many", "few"}, Form{4, "many", "few"},
                          Form{5, "many", "many"}, Form{12, "many", "many"}, Form{14, "many", "many"},
                          Form{22, "many", "few"}, Form{25, "many", "many"}, Form{0, "many", "many"}}) {
        EXPECT_EQ(game::CountedTexts::Form("English", f.n), f.english) << f.n;
        EXPECT_EQ(game::CountedTexts::Form("Polish", f.n), f.polish) << f.n;
    }
    game::LocalizedTexts::SetLanguage("English");
    // Smaller units are cut, not rounded: 7859.9 s is 2 h 10 min and 59.9 s and still says 10 min,
    // and 59.5 s says 59. A zero part is left out, so 3600 s is just 1 h. A positive time under a
    // second reads 1 s, not 0. 97200 is 86400 + 10800, one day and three hours.
    struct Span {
        float seconds;
        const char* said;
    };
    for (const Span& s : {Span{7800.0f, "2 h 10 min"}, Span{7859.9f, "2 h 10 min"}, Span{3600.0f, "1 h"},
                          Span{2700.0f, "45 min"}, Span{59.5f, "59 s"}, Span{0.2f, "1 s"}, Span{97200.0f, "1 d 3 h"}})
        EXPECT_EQ(game::CountedTexts::Duration(s.seconds), s.said) << s.seconds;
    EXPECT_EQ(game::CreatureNeedsPanel::DiesIn(7800.0f), "dies in 2 h 10 min");
}

TEST(NeedsWords, EachUnmetNeedSaysWhatFixesItInBothLanguages) {
    using Kind = game::CreatureNeed::Kind;
    // Builds a need from its kind and range and works out met from them, with both ends of the
    // range counted as inside.
    const auto need = [](Kind kind, int value, int min, int max) {
        game::CreatureNeed n;
        n.kind = kind;
        n.value = value;
        n.min = min;
        n.max = max;
        n.met = value >= min && value <= max;
        return n;
    };
    // 40 lies under the 76..100 range, so this need is unmet and the wording is left to depend on
    // the diet alone.
    game::CreatureNeed food = need(Kind::Food, 40, 76, 100);
    // A yes or no put in range form: 0 against 1..1 is a missing filter, 1 would be a met need.
    game::CreatureNeed filter = need(Kind::Filter, 0, 1, 1);
    struct Case {
        game::CreatureNeed need;
        game::NutritionType diet;
        const char* english;
        const char* polish;
    };
    // Fix counts to the nearer end of the range: 1 plant where 3 are the least needs 2, 9
    // decorations where 6 are the most are 3 too many, and 1 fish where 6 are wanted lacks 5.
    // Temperature names both ends instead. The plant counts 1, 2 and 5 take the three Polish
    // forms, and the met need (4 in 3..10) gives an empty text.
    const Case cases[] = {
        {need(Kind::Plants, 1, 3, 10), game::NutritionType::Omnivore, "add 2 plants", "dodaj 2 rośliny"},
        {need(Kind::Plants, 0, 1, 10), game::NutritionType::Omnivore, "add 1 plant", "dodaj 1 roślinę"},
        {need(Kind::Plants, 0, 5, 10), game::NutritionType::Omnivore, "add 5 plants", "dodaj 5 roślin"},
        {need(Kind::Decorations, 9, 2, 6), game::NutritionType::Omnivore, "take out 3 decorations", "usuń 3 dekoracje"},
        {need(Kind::Company, 1, 6, 20), game::NutritionType::Omnivore, "add 5 more fish of its kind",
         "dodaj jeszcze 5 ryb tego gatunku"},
        {need(Kind::Temperature, 18, 22, 26), game::NutritionType::Omnivore, "set the heater between 22 and 26 °C",
         "ustaw grzałkę między 22 a 26 °C"},
        {filter, game::NutritionType::Omnivore, "the tank needs a working filter",
         "akwarium potrzebuje działającego filtra"},
        {food, game::NutritionType::Carnivore, "feed carnivore food", "nakarm pokarmem dla mięsożernych"},
        {food, game::NutritionType::Herbivore, "feed herbivore food", "nakarm pokarmem dla roślinożernych"},
        {need(Kind::Plants, 4, 3, 10), game::NutritionType::Omnivore, "", ""},
    };
    // Fix takes no language argument, so the shared setting is switched before each call.
    for (const Case& c : cases) {
        game::LocalizedTexts::SetLanguage("English");
        EXPECT_EQ(game::CreatureNeedsPanel::Fix(c.need, c.diet), c.english);
        game::LocalizedTexts::SetLanguage("Polish");
        EXPECT_EQ(game::CreatureNeedsPanel::Fix(c.need, c.diet), c.polish);
    }
    // The language is shared state and outlives the test, so it goes back to English for whatever
    // runs next.
    game::LocalizedTexts::SetLanguage("English");
}

// The real inspector over a small tank (10 fish, 8 plants, 10 decorations at most).
class ConditionPanels : public ::testing::Test {
protected:
    // Content and language come before anything is built, and the managers before the tank and the
    // inspector. A frame runs before the school is taken from the tank.
    void SetUp() override {
        scenetest::RegisterContent();
        game::LocalizedTexts::SetLanguage("English");
        engine::Screen::SetSize(1280, 720);
        engine::GameObject::Create("Systems")->AddComponent<game::GameplaySystems>();
        engine::GameObject::Create("Managers")->AddComponent<game::AquariumEditorManager>();
        // Kept so that a test can choose how a video ends and whether one is ready.
        network = &game::AdsManager::Instance().UseScripted();
        tank = scenetest::MakeTank(1);
        inspector = game::InspectorBuilder::Build();
        runner.RunFrames(1);
        school = tank->GetSchoolController();
    }
    // Asks the school for a fish by naming the species and raising the wanted amount to one above
    // the present count; the school adds it during the frame, at the end of its list. itemId must
    // name a fish in the shared data, since the lookup's result is used directly.
    game::SchoolChild* AddFish(const char* itemId) {
        auto& data = game::GameData::Shared();
        school->addFishID = data.FindFishByItem(data.FindItem(itemId))->idNumber;
        school->_childAmount = school->FishCount() + 1;
        runner.RunFrames(1);
        return school->Fish().back();
    }
    // Goes through the component's InspectItem, so c must sit on an object that has one. The
    // frames afterwards give the panels time to fill before a test reads them.
    void Open(engine::Component* c) {
        c->GetComponent<InspectItem>()->InspectorEvent();
        runner.RunFrames(2);
    }
    StatisticsLevel& Stage() { return *inspector->statisticsLevel; }

    engine::HeadlessRunner runner{scenetest::Frame};
    game::ScriptedAdNetwork* network = nullptr;
    game::TankController* tank = nullptr;
    game::SchoolController* school = nullptr;
    game::InspectorGuiManager* inspector = nullptr;
};

TEST_F(ConditionPanels, ABabyFishAndABigPlantShowTheirStage) {
    game::SchoolChild* fish = AddFish("fish_neon_tetra");
    Open(fish);
    EXPECT_EQ(Stage().levelLabel->text(), "Stage: Baby");
    // A fish just added still has stages ahead of it, so the timer's root stays visible.
    EXPECT_TRUE(Stage().nextStageTimerRoot->activeSelf());

    game::GrabItem* plant = scenetest::PlaceItem(tank, "plant_echinodorus", {0.1f, 0.05f, 0.0f});
    game::SatisfactionModule& m = plant->GetPlantManager()->SatisfactionModule();
    // Loading a save puts the plant at its last stage directly, with no growing through the
    // levels. It has to happen before Open for the panel to show it.
    m.FromJson(R"({"CurrentLevel":3,"TotalSatisfaction":200.0})");
    Open(plant);
    EXPECT_EQ(Stage().levelLabel->text(), "Stage: Big");
    EXPECT_EQ(Stage().nextStageTimer->text(), "--:--:--");
    EXPECT_FALSE(Stage().nextStageTimerRoot->activeSelf()) << "no next stage at the top";
}

TEST_F(ConditionPanels, ACountGaugeReachesOnePastTheSpeciesMinimumWhenTheTankCannotHoldIt) {
    game::SchoolChild* fish = AddFish("fish_neon_tetra");
    Open(fish);
    game::FishStatisticAmount& amount = *inspector->fishStatisticAmount;
    // The expected numbers below rest on this limit, so the test stops here if the tank's content
    // says otherwise.
    ASSERT_EQ(tank->AquariumSO()->MaxFishCount(), 10);
    // A species wanting 12 to 16 of its kind in a tank for 10: the gauge runs 0..13.
    amount.SetOpenInspectorFishAmount(12.0f, 16.0f);
    EXPECT_FLOAT_EQ(amount.minGaugeValue, 0.0f);
    EXPECT_FLOAT_EQ(amount.maxGaugeValue, 13.0f);
    EXPECT_FLOAT_EQ(amount.minSpeciesValue, 12.0f);
    EXPECT_FLOAT_EQ(amount.maxSpeciesValue, 13.0f);
    // The species maximum of 16 was cut to the gauge's end at 13. On a width of 130 a unit is 10
    // wide, so the band starts at 12 * 10 = 120 and, reaching the end, leaves 0 on the right.
    EXPECT_FLOAT_EQ(amount.BandLeft(130.0f), 120.0f);
    EXPECT_FLOAT_EQ(amount.BandRight(130.0f), 0.0f);
    runner.RunFrames(1);
    EXPECT_EQ(amount.currentValue, 1);
    // The lone tetra is 1 of 13, and 1 / 13 of 130 is 10.
    EXPECT_FLOAT_EQ(amount.PointerX(130.0f), 10.0f);

    // The neon tetra's own ranges: company 6..20 capped at 10, decorations 2..10 on 0..10.
    Open(fish);
    // Opening the fish again replaced the 12 to 16 set by hand with its own ranges. Its minimum of
    // 6 fits a tank for 10, so the gauge ends at the tank's limit with no extra unit.
    EXPECT_FLOAT_EQ(amount.maxGaugeValue, 10.0f);
    EXPECT_FLOAT_EQ(amount.maxSpeciesValue, 10.0f);
    const game::FishStatisticDecorations& decor = *inspector->fishStatisticDecorations;
    EXPECT_FLOAT_EQ(decor.maxGaugeValue, 10.0f);
    // 2 of 10 on a width of 100.
    EXPECT_FLOAT_EQ(decor.BandLeft(100.0f), 20.0f);
    EXPECT_FLOAT_EQ(decor.BandRight(100.0f), 0.0f);
    // Temperature keeps 14..35: 20..26 starts 6/21 along and ends 9/21 short of the end.
    const game::FishStatisticTemperature& temperature = *inspector->fishStatisticTemperature;
    // 6 / 21 of 210 is 60.
    EXPECT_FLOAT_EQ(temperature.BandLeft(210.0f), 60.0f);
    // The right edge is an offset from the gauge's end, so falling short of it is negative: 9 / 21
    // of 210 is 90.
    EXPECT_FLOAT_EQ(temperature.BandRight(210.0f), -90.0f);
    // The label names the species' lowest temperature, not the gauge's 14.
    EXPECT_EQ(temperature.minValueLabel->text(), "20");
}

TEST_F(ConditionPanels, AWatchedSkipAddsAtMostTheRestOfTheStepAndANotWatchedOneNothing) {
    // 24 degrees suit the tetra and the hunger level is put at its maximum, so satisfaction grows;
    // the test asserts that rate further down before it touches the button.
    tank->SetCurrentTemperature(24.0f);
    game::SchoolChild* fish = AddFish("fish_neon_tetra");
    fish->SetHungerLvl(fish->MaxFishHungerLvl());
    game::SatisfactionModule& m = fish->SatisfactionModule();
    const float stepTop = m.GetNextLevelTotalSatisfactionRequirement();
    // Ten points under the top of the step, which leaves less room than a watched video would
    // otherwise fill.
    m.FromJson(R"({"CurrentLevel":1,"TotalSatisfaction":)" + std::to_string(stepTop - 10.0f) + "}");
    network->outcome = game::ScriptedAdNetwork::Outcome::Completed;
    // Initialize comes before loading, and both before the inspector opens. The test goes on only
    // if the skip button can then be pressed.
    game::AdsManager::Instance().Initialize();
    game::AdsManager::Instance().LoadRewardedAd();
    Open(fish);
    runner.RunSeconds(0.3f);
    ASSERT_GT(m.GetSatisfactionIncrease(), 0.0f);
    ASSERT_TRUE(Stage().skipStageTimeButton->IsInteractable());

    // The completed video has to stay last: it fills the step, and a further pass would stop at
    // the check that there is still room below stepTop.
    struct Case {
        game::ScriptedAdNetwork::Outcome outcome;
        float gained;
    };
    // Half an hour at this rate is far more than 10 points: only the step's rest is added.
    for (const Case& c : {Case{game::ScriptedAdNetwork::Outcome::Skipped, 0.0f},
                          Case{game::ScriptedAdNetwork::Outcome::ClosedEarly, 0.0f},
                          Case{game::ScriptedAdNetwork::Outcome::Completed, 10.0f}}) {
        network->outcome = c.outcome;
        // Puts a video back for each pass, so that the passes differ by outcome alone.
        network->videoReady = true;
        const float before = m.GetTotalSatisfaction();
        ASSERT_LT(before, stepTop);
        Stage().skipStageTimeButton->onClick.Invoke();
        runner.RunFrames(1);
        // The fish goes on gaining a little by itself while frames run, so an unwatched video is
        // not exactly 0, and the waits of the earlier passes have already used a bit of the last
        // 10 points. The tolerance covers both.
        EXPECT_NEAR(m.GetTotalSatisfaction() - before, c.gained, 0.05f)
            << game::ScriptedAdNetwork::OutcomeName(c.outcome);
        // The flag has to drop for the failed videos as well, or a later press could find one
        // still under way.
        EXPECT_FALSE(Stage().isRvInProgress);
        if (c.gained == 0.0f) {
            runner.RunSeconds(0.3f);
            EXPECT_TRUE(Stage().skipStageTimeButton->IsInteractable()) << "back for another try";
        }
    }
    // The total stops exactly at the top, nothing is carried beyond it, and reaching the
    // requirement is enough to level up.
    EXPECT_FLOAT_EQ(m.GetTotalSatisfaction(), stepTop);
    EXPECT_TRUE(m.CanLevelUp());
}

TEST_F(ConditionPanels, TheNeedsPanelSaysWhatIsWrongAndWhenTheFishDiesIfNothingChanges) {
    tank->SetCurrentTemperature(24.0f);
    game::SchoolChild* fish = AddFish("fish_neon_tetra");  // carnivore, 20..26 degrees, 6..20 company
    // An empty hunger level is what starts the countdown to death here; the temperature suits the
    // fish, and the missing company does not come into the time.
    fish->SetHungerLvl(0.0f);
    Open(fish);
    ASSERT_TRUE(inspector->sidePanel->activeInHierarchy());
    game::CreatureNeedsPanel& needs = *inspector->needsPanel;
    // Refreshed by hand with no frame before SecondsToDeath is read, so the row's countdown and
    // the expected text come from the same moment.
    needs.Refresh();
    const std::optional<float> left = fish->SecondsToDeath();
    ASSERT_TRUE(left.has_value());
    // Only a few frames have passed since the hunger level was emptied, so nearly the whole of
    // secondsToDie is left.
    EXPECT_NEAR(*left, static_cast<float>(fish->fishSetup->secondsToDie), 2.0f);
    // Food first, then temperature, filter, plants, decorations, company.
    EXPECT_EQ(needs.rows[0].name->text(), "Food");
    // The food row joins its fix and the countdown with a dash. The company row is unmet too, but
    // shows its fix alone.
    EXPECT_EQ(needs.rows[0].fix->text(), "feed carnivore food \u2014 " + game::CreatureNeedsPanel::DiesIn(*left));
    EXPECT_TRUE(needs.rows[0].fix->gameObject()->activeSelf());
    EXPECT_FALSE(needs.rows[1].fix->gameObject()->activeSelf()) << "24 degrees suit it";
    EXPECT_EQ(needs.rows[5].name->text(), "Company");
    // One tetra where 6 are the least.
    EXPECT_EQ(needs.rows[5].fix->text(), "add 5 more fish of its kind");

    // Fed, the food row is met and the fish is no longer on its way to an early death.
    fish->SetHungerLvl(fish->MaxFishHungerLvl());
    runner.RunFrames(1);
    needs.Refresh();
    EXPECT_FALSE(needs.rows[0].fix->gameObject()->activeSelf());

    // A plant shows its one need.
    game::GrabItem* plant = scenetest::PlaceItem(tank, "plant_echinodorus", {0.1f, 0.05f, 0.0f});
    Open(plant);
    needs.Refresh();
    // The rows are reused from creature to creature. Row 0 now holds the plant's need, and row 1,
    // filled for the fish a moment ago, has to be hidden.
    EXPECT_TRUE(needs.rows[0].root->activeSelf());
    EXPECT_EQ(needs.rows[0].name->text(), "Temperature");
    EXPECT_FALSE(needs.rows[1].root->activeSelf());
    EXPECT_TRUE(needs.summary->gameObject()->activeSelf());
}

}  // namespace

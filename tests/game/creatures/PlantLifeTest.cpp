// The plant life step: growth, the planned death and its fades, direct kills and their reasons.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectItem.h"
#include "game/creatures/PlantManager.h"
#include "game/data/PlantScriptable.h"
#include "tests/game/creatures/CreatureRig.h"

namespace game {
namespace {

using testing::FrameDriver;
using testing::TankRig;

// Drives a plant in a test tank through growth, a planned death with its fade to red, direct kills
// and revival. The fixture builds a species that likes 20 to 28 degrees, one leaf material shared
// by the plants, and a tank that has already run a frame. Tests set the tank temperature and then
// advance time in one of two ways: by frames, which follow the engine clock, or by direct
// PerformSimulation calls, which replay offline time in fixed steps. A bad temperature has to be
// seen by a step before a death is planned, while DirectKillPlant takes effect at once.
class PlantLife : public ::testing::Test {
protected:
    void SetUp() override {
        species.name = "TestPlant";
        species.minTemperature = 20;
        species.maxTemperature = 28;
        LevelUpData l1;
        l1.level = 1;
        l1.requiredSatisfaction = 0;
        // 4.5 is a deliberate tie for the cost tests: rounding half to even gives 4, where
        // rounding half up would give 5.
        l1.perLevelWorth = 4.5f;
        l1.perLevelSize = 0.5f;
        // Level 2 starts as a copy of level 1, so a field added to the first row carries over
        // unless it is overridden below.
        LevelUpData l2 = l1;
        l2.level = 2;
        l2.requiredSatisfaction = 50;
        l2.perLevelWorth = 9.0f;
        l2.perLevelSize = 0.75f;
        species.levelUpData = {l1, l2};
        // Has to follow the assignment of the rows, because it works from their requirements of 0
        // and 50.
        species.RecalculateSatisfactionData();
        material = engine::Material::Create("Lit", "Leaf");
        // The two colours differ on purpose. Tests that expect 0.2 red and 0.6 green can pass only
        // if the plant's shown colour comes from this property and not from the main colour set
        // next.
        material->SetColor("_SpecularReflectivity", engine::Color(0.2f, 0.6f, 0.3f, 1.0f));
        material->SetColor(engine::Color(0.3f, 0.8f, 0.4f, 1.0f));
        rig = TankRig::Create(0);
        rig.AddFilterAndHeater();
        frames.Frames(1);
    }

    PlantManager* Plant(const std::string& waterType = "F") {
        PlantManager* plant = nullptr;
        {
            engine::BuildScope build;  // fields first, then the creation steps, as a template does
            engine::GameObject* go = engine::GameObject::Create("Plant", rig.tankObject->transform());
            go->AddComponent<engine::MeshRenderer>(material);
            go->AddComponent<InspectItem>();
            auto* grab = go->AddComponent<GrabItem>();
            grab->waterType = waterType;
            plant = go->AddComponent<PlantManager>();
            plant->plantScriptable = &species;
        }
        // Called once the build scope has closed, so the species and water type are already in
        // place when growth is enabled. A plant that skips this call, like the loose one further
        // down, keeps canGrow false.
        plant->EnablePlantGrow();
        return plant;
    }
    void Temperature(float t) { rig.tank->SetCurrentTemperature(t); }
    static engine::Color Shown(PlantManager* p) { return p->CurrentColor(); }

    // Plants keep a raw pointer to this species. Declared first, it is destroyed last of these
    // members, after the rig and the frame driver.
    PlantScriptable species;
    engine::MaterialPtr material;
    TankRig rig;
    FrameDriver frames;
};

// Covers a rescue just before the deadline: the plan is dropped, the colour returns gradually, and
// the old date has no later effect.
TEST_F(PlantLife, TemperatureBackAt69SecondsSavesThePlantWhichFadesBackIn2Seconds) {
    PlantManager* plant = Plant();
    frames.Seconds(1.0f);
    ASSERT_TRUE(plant->PlantInGoodCondition);
    // Taken before the temperature changes, so the 70 seconds are measured from the start of the
    // bad spell. The 0.05 tolerance absorbs the frame that passes before the plant notices.
    const engine::DateTime badSince = engine::Clock::UtcNow();
    Temperature(10.0f);
    frames.Frames(1);
    ASSERT_TRUE(plant->HasPlannedDeath());
    EXPECT_NEAR((plant->PlannedDeathDate - badSince).TotalSeconds(), 70.0, 0.05);
    frames.Seconds(68.9f);
    EXPECT_FALSE(plant->IsPlantDead);
    // Healthy red is 0.2 and dead red about 0.537, so 0.45 lies roughly three quarters of the way
    // along the fade.
    EXPECT_GT(Shown(plant).r, 0.45f);  // well on its way to red
    Temperature(24.0f);
    frames.Frames(1);
    EXPECT_FALSE(plant->HasPlannedDeath());
    frames.Seconds(1.0f);
    EXPECT_FALSE(plant->IsPlantDead);
    const engine::Color halfway = Shown(plant);
    // One second into the two-second return the red should be near the middle, about 0.37. The
    // limits of 0.25 and 0.45 rule out both an instant reset and a fade that has not begun.
    EXPECT_LT(halfway.r, 0.45f);
    EXPECT_GT(halfway.r, 0.25f);
    frames.Seconds(1.1f);
    const engine::Color back = Shown(plant);
    EXPECT_NEAR(back.r, 0.2f, 1e-3f);
    EXPECT_NEAR(back.g, 0.6f, 1e-3f);
    // Longer than the whole 70-second delay, so a cancelled plan that was still counting would
    // kill the plant here.
    frames.Seconds(80.0f);
    EXPECT_FALSE(plant->IsPlantDead);
}

// Uses 31 degrees, above the upper limit of 28, so the warm side is covered as well as the cold
// side of the previous test.
TEST_F(PlantLife, TemperatureStillWrongAt70SecondsKillsThePlant) {
    PlantManager* plant = Plant();
    frames.Seconds(1.0f);
    Temperature(31.0f);
    frames.Frames(1);
    // Together with the single frame before it this stays just short of 70 seconds; the following
    // 0.6 seconds cross the deadline.
    frames.Seconds(69.5f);
    EXPECT_FALSE(plant->IsPlantDead);
    frames.Seconds(0.6f);
    EXPECT_TRUE(plant->IsPlantDead);
    EXPECT_EQ(plant->plantDeathReasonKey, "PlantTemperatureDeath");
    EXPECT_EQ(plant->PlantCost(), 0);
    EXPECT_FLOAT_EQ(plant->grabItem->itemCost, 0.0f);
    const engine::Color dead = Shown(plant);
    EXPECT_NEAR(dead.r, 0.5372549f, 1e-3f);
    EXPECT_NEAR(dead.g, 0.11764706f, 1e-3f);
    // Death ends with the plant fully transparent as well as red, so alpha is part of the final
    // state.
    EXPECT_NEAR(dead.a, 0.0f, 1e-3f);
    // Recorded after death and compared after five seconds in good water: neither life nor growth
    // may resume just because the temperature recovers.
    const float total = plant->SatisfactionModule().GetTotalSatisfaction();
    Temperature(24.0f);
    frames.Seconds(5.0f);  // a dead plant no longer lives its steps
    EXPECT_TRUE(plant->IsPlantDead);
    EXPECT_FLOAT_EQ(plant->SatisfactionModule().GetTotalSatisfaction(), total);
}

// Water type ranks above temperature when a reason is chosen, yet it does not start the countdown
// to death.
TEST_F(PlantLife, TheWrongWaterTypeIsADeathReasonOnlyForADirectKill) {
    struct Case {
        std::string water;
        float temperature;
        std::string reason;
    };
    // The four rows combine right and wrong water with right and wrong temperature. With both
    // wrong the water reason wins; with neither wrong the general reason is used.
    for (const Case& c : {Case{"S", 10.0f, "PlantWaterTypeDeath"}, Case{"F", 10.0f, "PlantTemperatureDeath"},
                          Case{"F", 24.0f, "PlantIsDeadShort"}, Case{"S", 24.0f, "PlantWaterTypeDeath"}}) {
        // Set before planting, since the kill follows directly with no step in between and the
        // reason depends on the temperature at that moment.
        Temperature(c.temperature);
        PlantManager* plant = Plant(c.water);
        plant->DirectKillPlant();
        EXPECT_TRUE(plant->IsPlantDead);
        EXPECT_EQ(plant->plantDeathReasonKey, c.reason) << c.water << " at " << c.temperature;
    }
    // The water type alone never plans a death.
    Temperature(24.0f);
    PlantManager* salty = Plant("S");
    // A thousand seconds is far beyond the 70-second delay, so a plan made because of the water
    // would have shown itself as a death.
    for (int i = 0; i < 1000; ++i) salty->PerformSimulation(1.0f, true);
    EXPECT_FALSE(salty->HasPlannedDeath());
    EXPECT_FALSE(salty->IsPlantDead);
    // Reached by its planned date during the catch-up, it dies of the water.
    Temperature(10.0f);
    PlantManager* planned = Plant("S");
    // Gives the replay a fixed starting clock, so the planned date depends on the steps alone and
    // not on when the test runs.
    planned->OfflineSimulationTime = engine::DateTime::FromParts(2026, 1, 1);
    // Planned at the first step (clock +1 s) for 70 s later: the 72nd step finds the date reached.
    for (int i = 0; i < 71; ++i) planned->PerformSimulation(1.0f, true);
    EXPECT_FALSE(planned->IsPlantDead);
    planned->PerformSimulation(1.0f, true);
    EXPECT_TRUE(planned->IsPlantDead);
    EXPECT_EQ(planned->plantDeathReasonKey, "PlantWaterTypeDeath");
}

// A planned date restored from a save is kept, not restarted: 10 of the 70 seconds had passed, so
// 60 remain.
TEST_F(PlantLife, OfflineASave10SecondsIntoBadWaterDiesAtAbout60SecondsOfReplay) {
    Temperature(10.0f);
    PlantManager* plant = Plant();
    const engine::DateTime saveTime = engine::DateTime::FromParts(2026, 2, 1, 8, 0, 0);
    plant->PlannedDeathDate = saveTime.AddSeconds(60.0);  // bad since 10 s before the save
    plant->OfflineSimulationTime = saveTime;
    // Sixty one-second steps bring the replayed clock exactly to the planned date, and the plant
    // still lives. The step after that kills it.
    for (int i = 0; i < 60; ++i) plant->PerformSimulation(1.0f, true);
    EXPECT_FALSE(plant->IsPlantDead);
    plant->PerformSimulation(1.0f, true);
    EXPECT_TRUE(plant->IsPlantDead);
    EXPECT_EQ(plant->plantDeathReasonKey, "PlantTemperatureDeath");
    // An hour of further replay checks that a long catch-up continues harmlessly over a plant that
    // died early in it.
    for (int i = 0; i < 3600; ++i) plant->PerformSimulation(1.0f, true);
    EXPECT_TRUE(plant->IsPlantDead);
}

TEST_F(PlantLife, APlantTouchingTheGlassKeepsItsLevelAndWorthButGainsNothing) {
    PlantManager* plant = Plant();
    for (int i = 0; i < 30; ++i) plant->PerformSimulation(1.0f, true);
    const float before = plant->SatisfactionModule().GetTotalSatisfaction();
    EXPECT_GT(before, 0.0f);
    engine::GameObject* glass = engine::GameObject::Create("Glass");
    glass->SetTag("Glass");
    // The trigger is called directly, so no physics step is needed to produce the contact.
    plant->OnTriggerEnter(glass->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(plant->IsTouchingGlass);
    // At the shown rate of 1 point a minute these 300 seconds would add about 5 points if the
    // contact did not block the gain.
    for (int i = 0; i < 300; ++i) plant->PerformSimulation(1.0f, true);
    EXPECT_FLOAT_EQ(plant->SatisfactionModule().GetTotalSatisfaction(), before);
    EXPECT_FLOAT_EQ(plant->SatisfactionModule().GetSatisfactionIncrease(), 1.0f);  // the rate still shows
    EXPECT_EQ(plant->PlantCost(), 4);
    EXPECT_FLOAT_EQ(plant->transform()->localScale().x, 0.5f);
}

TEST_F(PlantLife, GrowingFollowsTheLevelAndTheCostIsRoundedHalfToEven) {
    PlantManager* plant = Plant();
    plant->PerformSimulation(0.1f, true);
    EXPECT_EQ(plant->PlantCost(), 4);  // 4.5
    EXPECT_FLOAT_EQ(plant->grabItem->itemCost, 4.0f);
    // Jumps to level 2 without earning it. The cost and scale do not come from this call; the next
    // simulation step is what brings them in line.
    plant->SatisfactionModule().FromJson(R"({"CurrentLevel":2})");
    plant->PerformSimulation(0.1f, true);
    EXPECT_EQ(plant->PlantCost(), 9);
    EXPECT_FLOAT_EQ(plant->transform()->localScale().z, 0.75f);
    plant->DirectKillPlant();
    EXPECT_EQ(plant->PlantCost(), 0);
}

// Two plants are built from the same material object, so a kill that wrote to the shared one would
// turn both red.
TEST_F(PlantLife, OnePlantsRedNeverReachesTheOthersOfItsMaterial) {
    PlantManager* dying = Plant();
    PlantManager* healthy = Plant();
    dying->DirectKillPlant();
    EXPECT_NEAR(Shown(dying).r, 0.5372549f, 1e-4f);
    EXPECT_NEAR(Shown(healthy).r, 0.2f, 1e-4f);
    EXPECT_NEAR(material->GetColor("_SpecularReflectivity").r, 0.2f, 1e-4f);
    // The dying plant must render with a material of its own; this is what keeps its red away from
    // the healthy plant.
    EXPECT_NE(dying->plantRenderer->sharedMaterial(), material);
}

TEST_F(PlantLife, RevivalRestoresTheColourAndClearsThePlan) {
    Temperature(10.0f);
    PlantManager* plant = Plant();
    frames.Frames(2);
    ASSERT_TRUE(plant->HasPlannedDeath());
    plant->DirectKillPlant();
    // Placed between death and revival to show that enabling growth is not a second way back to
    // life.
    plant->EnablePlantGrow();  // nothing for a dead plant
    plant->Revive();
    EXPECT_FALSE(plant->IsPlantDead);
    EXPECT_FALSE(plant->HasPlannedDeath());
    EXPECT_TRUE(plant->plantDeathReasonKey.empty());
    // No frame has run since the revival, so the healthy colour is restored at once, not through
    // the two-second fade.
    EXPECT_NEAR(Shown(plant).g, 0.6f, 1e-4f);
    frames.Frames(1);  // still too cold: a new death is planned
    EXPECT_TRUE(plant->HasPlannedDeath());
}

TEST_F(PlantLife, AnUnplacedPlantDoesNotLive) {
    PlantManager* plant = nullptr;
    {
        engine::BuildScope build;
        // Created without a parent transform, unlike the fixture's plants, so there is no tank
        // above it.
        engine::GameObject* go = engine::GameObject::Create("Loose plant");
        go->AddComponent<engine::MeshRenderer>(material);
        plant = go->AddComponent<PlantManager>();
        plant->plantScriptable = &species;
    }
    Temperature(10.0f);
    frames.Seconds(2.0f);
    EXPECT_FALSE(plant->canGrow);
    EXPECT_FALSE(plant->HasPlannedDeath());
    // Without a tank it is never in good condition and never plans a death.
    plant->canGrow = true;
    frames.Seconds(1.0f);
    EXPECT_FALSE(plant->PlantInGoodCondition);
    EXPECT_FALSE(plant->HasPlannedDeath());
}

// No frame runs between planting and the question, so the flags must not depend on a planned death
// or on an earlier step.
TEST_F(PlantLife, BubbleFlagsShowOnlyTemperatureLevelUpAndDeath) {
    Temperature(30.0f);
    PlantManager* plant = Plant();
    InfoBubbleFlags f = plant->GetInfoBubbleFlags();
    EXPECT_TRUE(f.invalidTemperature);
    EXPECT_FALSE(f.dead);
    EXPECT_FALSE(f.hungry || f.noOxygen || f.invalidFishCount || f.invalidPlants || f.invalidDecorations);
    plant->DirectKillPlant();
    EXPECT_TRUE(plant->GetInfoBubbleFlags().dead);
}

}  // namespace
}  // namespace game

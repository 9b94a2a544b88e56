// The time a creature has left if nothing changes (what the needs panel and the urgent bubble show)
// against the moment the life step really kills it: stepped until death and compared.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectItem.h"
#include "game/creatures/PlantManager.h"
#include "game/data/PlantScriptable.h"
#include "game/session/SavedValueBetweenScenes.h"
#include "tests/game/creatures/CreatureRig.h"
#include "tests/game/creatures/PlantRig.h"

namespace game {
namespace {

using testing::FrameDriver;
using testing::TankRig;

class DeathCountdown : public ::testing::Test {
protected:
    void SetUp() override {
        species = testing::MakeSpecies(0);  // 100 food, 50 an hour, 600 s to die, 20..28 degrees
        testing::RegisterRigTemplates({species.get()});
        rig = TankRig::Create(1);
        rig.AddFilterAndHeater();
        frames.Frames(1);
        rig.SizeTally();
    }
    // Steps of `step` seconds of play until the fish dies; the seconds it took (none within `limit`).
    static std::optional<float> LiveUntilDeath(SchoolChild* fish, float step, float limit) {
        for (float played = 0.0f; played < limit;) {
            fish->UpdateFishCondition(step, true);
            played += step;
            if (fish->CatchFish().IsFishDead) return played;
        }
        return std::nullopt;
    }

    std::unique_ptr<FishScriptable> species;
    TankRig rig;
    FrameDriver frames;
};

TEST_F(DeathCountdown, TheTimeLeftIsWhenTheLifeStepKillsTheFish) {
    struct Case {
        const char* what;
        float food;
        float temperature;
        bool filter;
        int speed;
        float step;        // seconds of play per life step
        int stepsFirst;    // steps already lived in these conditions before asking
        float expected;    // seconds of play left when asked
    };
    const Case cases[] = {
        {"starving", 0.0f, 24.0f, true, 1, 1.0f, 0, 600.0f},
        {"too warm, still fed", 100.0f, 30.0f, true, 1, 1.0f, 0, 600.0f},
        {"no filter, countdown 250 s in", 100.0f, 24.0f, false, 1, 1.0f, 250, 350.0f},
        {"30 food left: starves, then the countdown", 30.0f, 24.0f, true, 1, 1.0f, 0, 2160.0f + 600.0f},
        {"the same at four times the speed", 30.0f, 24.0f, true, 4, 1.0f, 0, (2160.0f + 600.0f) / 4.0f},
        {"too cold at twice the speed, in frames", 100.0f, 15.0f, true, 2, 1.0f / 60.0f, 0, 300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedValueBetweenScenes::SpeedAcceleration = c.speed;
        rig.tank->SetCurrentTemperature(c.temperature);
        if (c.filter) {
            rig.AddFilterAndHeater();
        } else {
            rig.RemoveFilter();
        }
        SchoolChild* fish = rig.AddFish(0, 1).front();
        fish->SetHungerLvl(c.food);
        for (int i = 0; i < c.stepsFirst; ++i) fish->UpdateFishCondition(c.step, true);
        const std::optional<float> told = fish->SecondsToDeath();
        ASSERT_TRUE(told.has_value());
        EXPECT_NEAR(*told, c.expected, 0.5f);
        const std::optional<float> died = LiveUntilDeath(fish, c.step, 20000.0f);
        ASSERT_TRUE(died.has_value());
        // The step counts in whole steps: death comes within one step of the time told.
        EXPECT_NEAR(*died, *told, c.step + 0.01f);
        EXPECT_EQ(fish->SecondsToDeath(), std::nullopt) << "a dead fish has nothing left to count";
        SavedValueBetweenScenes::SpeedAcceleration = 1;
    }
}

TEST_F(DeathCountdown, NoTimeIsToldWhenTheFishWillNotDie) {
    SchoolChild* fish = rig.AddFish(0, 1).front();
    fish->SetHungerLvl(0.0f);
    engine::PlayerPrefs::SetInt("FishParametersTracked", 0);  // the death switch is off
    EXPECT_EQ(fish->SecondsToDeath(), std::nullopt);
    EXPECT_EQ(LiveUntilDeath(fish, 1.0f, 3600.0f), std::nullopt);
    engine::PlayerPrefs::SetInt("FishParametersTracked", 1);

    // A species that never gets hungry, in a good tank.
    species->hungerPerHoursDecrease = 0.0f;
    fish->SetHungerLvl(50.0f);
    EXPECT_EQ(fish->SecondsToDeath(), std::nullopt);
    EXPECT_EQ(LiveUntilDeath(fish, 1.0f, 3600.0f), std::nullopt);
}

TEST_F(DeathCountdown, APlantToldItsTimeDiesThen) {
    PlantScriptable plantSpecies;
    testing::SetUpWarmthPlant(plantSpecies);
    PlantManager* plant = testing::PlacePlant(rig, plantSpecies);
    plant->EnablePlantGrow();
    frames.Frames(1);
    EXPECT_EQ(plant->SecondsToDeath(), std::nullopt);
    rig.tank->SetCurrentTemperature(31.0f);
    EXPECT_EQ(plant->SecondsToDeath(), std::optional<float>(70.0f)) << "before the death is planned";
    frames.Seconds(30.0f);
    ASSERT_TRUE(plant->SecondsToDeath().has_value());
    const float told = *plant->SecondsToDeath();
    EXPECT_NEAR(told, 40.0f, 0.1f);
    float lived = 0.0f;
    while (!plant->IsPlantDead && lived < 200.0f) {
        frames.Frames(1);
        lived += frames.dt;
    }
    EXPECT_NEAR(lived, told, 2 * frames.dt);
}

}  // namespace
}  // namespace game

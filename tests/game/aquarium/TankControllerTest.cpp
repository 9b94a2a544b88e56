// The tank controller: water temperature, tallies, value, salting switch, water fill and the look-at
// override. Fish-dependent rules are covered with the fish in the scene tests.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/aquarium/WaterManager.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/VirtualCamerasManager.h"
#include "game/persistence/TankSaver.h"
#include "game/session/SavedValueBetweenScenes.h"
#include "tests/game/aquarium/TankTestKit.h"

using game::TankController;
using tanktest::MakeBareTank;
using tanktest::MakePlaced;

namespace {

// At 0.02 seconds a frame, one second is 50 frames. RunFor rounds the quotient because float
// division can land just under a whole number, and truncating would then lose a frame.
constexpr float Frame = 0.02f;

// Runs whole frames for `seconds` of game time.
void RunFor(float seconds) { engine::HeadlessRunner(Frame).RunFrames(static_cast<int>(std::lround(seconds / Frame))); }

// The checks fall at 1, 3, 4.5 and 14.5 seconds in total. The drop of 4 degrees takes 4 seconds,
// so the last two must read exactly 14. The 0.03 tolerance before that covers one frame of drift,
// which is 0.02 degrees.
TEST(TankTemperature, NewTankDriftsFrom18To14AtOneDegreePerSecondAndStays) {
    auto tank = MakeBareTank();
    EXPECT_FLOAT_EQ(tank.controller->CurrentTemperature(), 18.0f);
    RunFor(1.0f);
    EXPECT_NEAR(tank.controller->CurrentTemperature(), 17.0f, 0.03f);
    RunFor(2.0f);
    EXPECT_NEAR(tank.controller->CurrentTemperature(), 15.0f, 0.03f);
    RunFor(1.5f);
    EXPECT_FLOAT_EQ(tank.controller->CurrentTemperature(), 14.0f);
    RunFor(10.0f);
    EXPECT_FLOAT_EQ(tank.controller->CurrentTemperature(), 14.0f);
}

TEST(TankTemperature, GameSpeedFactorScalesTheDrift) {
    // Set before the tank runs any frame. A factor of 2 turns one second into two degrees, 18 to
    // 16, and one frame into 0.04 degrees, hence the wider tolerance.
    game::SavedValueBetweenScenes::SpeedAcceleration = 2;
    auto tank = MakeBareTank();
    RunFor(1.0f);
    EXPECT_NEAR(tank.controller->CurrentTemperature(), 16.0f, 0.05f);
}

TEST(TankTemperature, MovesTowardTheTargetWithoutOvershootAndNeverBelow14) {
    struct Case {
        float start, target, time, expected;
    };
    const Case cases[] = {
        {14, 25, 11, 25},   // heating at 1 degree per second
        {14, 25, 5, 19},
        {25, 20, 5, 20},    // a lower setting cools down to it
        {25, 20, 2, 23},
        {20, 25, 100, 25},  // never past the target
        {18, 10, 100, 14},  // a target under 14 acts as 14
        {14, 10, 1, 14},
        // Loaded water under 14 moves toward 14 at the same rate, whatever the target under 14.
        {10, 14, 0.5f, 10.5f},
        {5, 10, 1, 6},
        {5, 10, 100, 14},
        {5, -3, 2, 7},
        {13.5f, 20, 1, 14.5f},
    };
    // Calls the update directly with a time step and a target, so no frames run and the tank's own
    // drift cannot mix in. For 5 degrees with target -3 over 2 seconds, the target acts as 14 and
    // the water rises to 7 rather than cooling.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target << " for " << c.time);
        auto tank = MakeBareTank();
        tank.controller->SetCurrentTemperature(c.start);
        tank.controller->UpdateWaterTemperature(c.time, c.target);
        EXPECT_FLOAT_EQ(tank.controller->CurrentTemperature(), c.expected);
    }
}

// A heater standing in the tank, switched on, driving the water every frame.
struct HeatedTank {
    tanktest::BareTank tank = MakeBareTank();
    game::HeaterManager* heater = nullptr;
    // The heater has to be registered with the contents tracker, which is what the controller was
    // wired to, and must then be switched on. Registered but not switched on, it would just hold
    // the temperature.
    HeatedTank() {
        game::GrabItem* grab = MakePlaced("heater", tank.object->transform());
        tank.contents->AddItemInAquarium(grab);
        heater = grab->gameObject()->GetComponent<game::HeaterManager>();
        heater->StartGiveTemperature();
    }
};

// Ten seconds from 14 give 24 and the eleventh gives 25. Hundreds of small float steps add up to a
// slight error, so the arrival is checked within 1e-4; once the water has settled on the target,
// the value must match exactly. Cooling from 25 to 20 runs at the same rate.
TEST(TankTemperature, HeaterAt25Takes11SecondsFrom14ThenBackTo20In5) {
    HeatedTank h;
    h.tank.controller->SetCurrentTemperature(14.0f);
    h.heater->SetNewHeaterTemperature(25);
    RunFor(10.0f);
    EXPECT_NEAR(h.tank.controller->CurrentTemperature(), 24.0f, 0.05f);
    RunFor(1.0f);
    EXPECT_NEAR(h.tank.controller->CurrentTemperature(), 25.0f, 1e-4f);
    RunFor(3.0f);
    EXPECT_FLOAT_EQ(h.tank.controller->CurrentTemperature(), 25.0f);
    h.heater->SetNewHeaterTemperature(20);
    RunFor(4.0f);
    EXPECT_NEAR(h.tank.controller->CurrentTemperature(), 21.0f, 0.05f);
    RunFor(1.0f);
    EXPECT_NEAR(h.tank.controller->CurrentTemperature(), 20.0f, 1e-4f);
    RunFor(3.0f);
    EXPECT_FLOAT_EQ(h.tank.controller->CurrentTemperature(), 20.0f);
}

// The tank starts at 18 and the setting of 8 acts as 14, so the water falls for 4 seconds and
// holds for the remaining 6.
TEST(TankTemperature, HeaterSettingUnder14LeavesTheWaterAt14) {
    HeatedTank h;
    h.heater->SetNewHeaterTemperature(8);
    RunFor(10.0f);
    EXPECT_FLOAT_EQ(h.tank.controller->CurrentTemperature(), 14.0f);
}

// Without a heater this water would drift down to 14. A heater that is merely present stops the
// drift, so 21.5 must survive 3 seconds unchanged.
TEST(TankTemperature, HeaterNotSwitchedOnHoldsTheTemperature) {
    auto tank = MakeBareTank();
    tank.contents->AddItemInAquarium(MakePlaced("heater", tank.object->transform()));
    tank.controller->SetCurrentTemperature(21.5f);
    RunFor(3.0f);
    EXPECT_FLOAT_EQ(tank.controller->CurrentTemperature(), 21.5f);
}

TEST(TankTemperature, ReadingsAreTruncatedTowardZero) {
    auto tank = MakeBareTank();
    game::GrabItem* thermometer = MakePlaced("thermometer", tank.object->transform());
    tank.contents->AddItemInAquarium(thermometer);
    tank.contents->AddItemInAquarium(MakePlaced("heater", tank.object->transform()));  // no drift
    // The controller's reading follows at once, while the thermometer needs one frame to pick it
    // up. The idle heater matters for that frame: with drift, 25.0 would become 24.98 and read 24
    // instead of 25.
    for (float t : {24.99f, 18.9f, 14.0f, 25.0f}) {
        tank.controller->SetCurrentTemperature(t);
        EXPECT_FLOAT_EQ(tank.controller->GetCurrentAquariumTemperature(), std::trunc(t));
        RunFor(Frame);
        EXPECT_EQ(thermometer->gameObject()->GetComponent<game::ThermometerManager>()->GetCurrentWaterTemperature(),
                  static_cast<int>(std::trunc(t)));
    }
}

// The reset makes a list of three zeros indexed by species. Removing from a count of zero leaves
// it at zero, both before the first fish is added and on the third removal after two were added.
TEST(TankTally, CountsPerSpeciesAndNeverGoesNegative) {
    auto tank = MakeBareTank();
    tank.controller->ResetFishTally(3);
    tank.controller->RemoveFish(1);
    EXPECT_EQ(tank.controller->GetNumberOfFishInAquarium(1), 0);
    tank.controller->SetNewFish(1);
    tank.controller->SetNewFish(1);
    tank.controller->SetNewFish(2);
    EXPECT_EQ(tank.controller->FishInAquariumList(), (std::vector<int32_t>{0, 2, 1}));
    tank.controller->RemoveFish(1);
    tank.controller->RemoveFish(1);
    tank.controller->RemoveFish(1);
    EXPECT_EQ(tank.controller->FishInAquariumList(), (std::vector<int32_t>{0, 0, 1}));
}

// With two species the valid indexes are 0 and 1, so 2 is the first one past the end and -1 lies
// below the start. Each refused call logs one error and leaves the tally untouched.
TEST(TankTally, SpeciesOutsideTheListIsRefusedWithAnError) {
    auto tank = MakeBareTank();
    tank.controller->ResetFishTally(2);
    engine::LogCapture log;
    tank.controller->SetNewFish(2);
    tank.controller->RemoveFish(-1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(tank.controller->FishInAquariumList(), (std::vector<int32_t>{0, 0}));
}

TEST(TankValue, EmptyTankIsWorthItsCatalogueCost) {
    auto tank = MakeBareTank("tank_medium");
    // Stops the test if the catalogue lookup found no tank item, since the next line dereferences
    // it.
    ASSERT_NE(tank.controller->GetAquariumPlaceableItem(), nullptr);
    EXPECT_FLOAT_EQ(tank.controller->GetAquariumValue(), tank.controller->GetAquariumPlaceableItem()->itemCost);
}

TEST(TankValue, AddsThePlacedObjectsStoredCosts) {
    auto tank = MakeBareTank("tank_small");
    game::GrabItem* rock = MakePlaced("stone_big_red", tank.object->transform());
    game::GrabItem* soil = MakePlaced("soil_sand", tank.object->transform());
    RunFor(Frame);  // creation steps copy the catalogue cost
    // Must come after the frame above, or the creation step would overwrite 33 with the catalogue
    // cost. The changed cost shows that the tank's value uses what each object stores, not what
    // the catalogue says.
    rock->SetNewCost(33.0f);
    tank.contents->AddItemInAquarium(rock);
    tank.contents->AddItemInAquarium(soil);  // not a placed object: not in the value
    EXPECT_FLOAT_EQ(tank.controller->GetAquariumValue(), tank.controller->GetAquariumPlaceableItem()->itemCost + 33.0f);
}

// The water type becomes "S" as soon as the salt is put in, while the block on other actions lasts
// until the event fires. No animation plays here, so the test invokes that event itself.
TEST(TankSalting, BlocksTapActionsUntilTheEndOfTheAnimation) {
    auto tank = MakeBareTank();
    RunFor(Frame);
    // This flag is static and shared, so it is set to true first to make the later change to false
    // meaningful.
    game::PlayerExactLook::canMakeOhterActions = true;
    tank.controller->PutSaltToAquarium();
    EXPECT_EQ(tank.controller->GetAquariumWaterType(), "S");
    EXPECT_FALSE(game::PlayerExactLook::canMakeOhterActions);
    ASSERT_TRUE(tank.controller->AfterPutSoilEvent());
    tank.controller->AfterPutSoilEvent()->Invoke();
    EXPECT_TRUE(game::PlayerExactLook::canMakeOhterActions);
    EXPECT_EQ(tank.controller->GetAquariumWaterType(), "S");
}

TEST(TankMessages, EventStartOnlyLogs) {
    auto tank = MakeBareTank();
    engine::LogCapture log;
    EXPECT_TRUE(tank.object->SendMessage("EventStart"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Event start inactive"));
}

// Counting from zero, a last value of 35 means 36 actions. The values in between are pinned too,
// because inserting an action earlier in the list would shift the numbers after it.
TEST(TankActions, ThirtySixActionsStartingEmpty) {
    EXPECT_EQ(TankController::currentAction, TankController::Action::Empty);
    EXPECT_EQ(static_cast<int>(TankController::Action::CleanGlass), 1);
    EXPECT_EQ(static_cast<int>(TankController::Action::TakeOffBackground), 10);
    EXPECT_EQ(static_cast<int>(TankController::Action::HoldTorch), 35);
}

TEST(TankWater, DelayedFillShowsFullWaterAndStartsParticles) {
    auto tank = MakeBareTank();
    engine::ParticleSystem* bubbles = nullptr;
    {
        engine::BuildScope build;
        auto* water = tank.object->AddComponent<game::WaterManager>();
        auto* surface = engine::GameObject::Create("Surface", tank.object->transform());
        auto* full = engine::GameObject::Create("Full", tank.object->transform());
        auto* feed = engine::GameObject::Create("Feed", tank.object->transform());
        full->transform()->SetLocalPosition({0, 0.3f, 0});
        feed->transform()->SetLocalPosition({0.05f, 0.0f, 0.02f});
        surface->SetActive(false);
        water->topOfAquariumTransform = surface->transform();
        water->topOfAquariumFullTransform = full->transform();
        water->feedFishTransform = feed->transform();
        water->baseAquariumFeedFishYPosition = 0.27f;
        auto* bubbleObject = engine::GameObject::Create("Bubbles", tank.object->transform());
        bubbles = bubbleObject->AddComponent<engine::ParticleSystem>();
        // With automatic playing turned off, the bubbles found playing at the end can only have
        // been started by the water fill.
        bubbles->main().playOnAwake = false;
        // Takes a copy of the current parts, adds the particles and wires the whole set back.
        // Wiring a new, empty set instead would drop the contents tracker and the tank item.
        auto parts = tank.controller->GetParts();
        parts.inAquariumParticles.emplace_back(bubbles);
        tank.controller->Wire(std::move(parts));
    }
    RunFor(Frame);  // Start finds the water manager
    // The fill is delayed: the surface is still inactive right after this call and turns active
    // during the next frame.
    tank.controller->InvokeDelayedWaterAndSoilHack();
    auto* water = tank.object->GetComponent<game::WaterManager>();
    EXPECT_FALSE(water->topOfAquariumTransform->gameObject()->activeSelf());
    RunFor(Frame);
    EXPECT_TRUE(water->topOfAquariumTransform->gameObject()->activeSelf());
    // The surface takes over the position of the full-water marker. The feeding point changes only
    // in height, from 0 to the configured 0.27, and keeps its x of 0.05 and z of 0.02.
    EXPECT_EQ(water->topOfAquariumTransform->localPosition(), engine::Vector3(0, 0.3f, 0));
    EXPECT_EQ(water->feedFishTransform->localPosition(), engine::Vector3(0.05f, 0.27f, 0.02f));
    EXPECT_TRUE(bubbles->isPlaying());
}

TEST(TankWater, WithoutAWaterManagerTheFillDoesNothing) {
    auto tank = MakeBareTank();
    auto* bubbles = engine::GameObject::Create("Bubbles")->AddComponent<engine::ParticleSystem>();
    // Stopped beforehand so that a system already playing from its creation cannot be mistaken for
    // one started by the fill. The fill is then called directly, without the delay.
    bubbles->Stop(true);
    auto parts = tank.controller->GetParts();
    parts.inAquariumParticles.emplace_back(bubbles);
    tank.controller->Wire(std::move(parts));
    tank.controller->PerformWaterAndSoilHack();
    EXPECT_FALSE(bubbles->isPlaying());
}

TEST(TankCameras, EnablingPointsTheViewsAtTheTankAndDisablingClears) {
    auto* defaultPoint = engine::GameObject::Create("Room centre")->transform();
    auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<game::VirtualCamerasManager>();
    cameras->defaultLookAtPoint = defaultPoint;
    auto* lookAt = engine::GameObject::Create("LookAt")->transform();
    engine::GameObject* tankObject = nullptr;
    {
        engine::BuildScope build;
        tankObject = engine::GameObject::Create("Tank");
        // The tank is inactive while it is wired, so its look-at point is already in place when
        // SetActive(true) enables it and hands that point to the cameras.
        tankObject->SetActive(false);
        TankController::Parts parts;
        parts.virtualCameraLookAtOverride = lookAt;
        TankController::AddTo(tankObject)->Wire(std::move(parts));
    }
    tankObject->SetActive(true);
    EXPECT_EQ(cameras->OverridenLookAtPoint(), lookAt);
    EXPECT_EQ(cameras->CurrentLookAtPoint(), lookAt);
    tankObject->SetActive(false);
    EXPECT_EQ(cameras->CurrentLookAtPoint(), defaultPoint);

    // A tank without its own point leaves the views alone when enabled, still clears when disabled.
    cameras->SetLookAtOverride(lookAt);
    auto* plain = engine::GameObject::Create("Plain tank");
    TankController::AddTo(plain);
    EXPECT_EQ(cameras->CurrentLookAtPoint(), lookAt);
    plain->SetActive(false);
    EXPECT_EQ(cameras->CurrentLookAtPoint(), defaultPoint);
}

// The saved list keeps one entry per added fish in the order added, so a detached or destroyed
// fish becomes false rather than vanishing and the entries after it keep their places.
TEST(TankLoadList, DecorativeDeadFishCountWhileTheyExistWithAParent) {
    auto tank = MakeBareTank();
    auto* kept = engine::GameObject::Create("Dead fish 1", tank.object->transform());
    auto* detached = engine::GameObject::Create("Dead fish 2");
    auto* gone = engine::GameObject::Create("Dead fish 3", tank.object->transform());
    for (engine::GameObject* fish : {kept, detached, gone}) tank.controller->AddFishForLoad(fish);
    // Destroys the fish at once rather than at a later frame, because no frame runs before the
    // list is read.
    engine::DestroyImmediate(gone);
    EXPECT_EQ(game::TankSaver::GetListIsFishActive(*tank.controller), (std::vector<bool>{true, false, false}));
}

}  // namespace

// Every tank template of the content: its parts and references, its water and triggers, and a rock
// dropped into it settling on the soil.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/aquarium/AquariumDeviceHolders.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/WaterManager.h"
#include "game/creatures/FishSwimSettings.h"
#include "game/creatures/MoveFish.h"
#include "game/creatures/SchoolController.h"
#include "game/services/AudioManager.h"
#include "tests/game/scenes/SceneTestKit.h"

using game::TankController;

namespace {

// Runs the same checks on tank sizes 0 to 4, each time against a fresh tank that MakeTank builds
// from the registered content. SetUp registers the content first, because both the template and
// the size data come from it. Each case then steps at least one frame, so that the parts of the
// tank have started before they are read, and compares the live tank with the AquariumSO of the
// same id. The expected numbers are taken from that size data, so a changed size needs no change
// here.
class TankTemplate : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { scenetest::RegisterContent(); }
};

// The id must exist in the content, since the lookup result is dereferenced directly. It returns a
// reference into the shared data, not a copy, so a test can compare its address with the pointer
// the tank holds.
const game::AquariumSO& SizeOf(int id) { return *game::GameData::Shared().FindAquariumSO(id); }

// Pointers that a later line dereferences are checked with ASSERT, which ends the case; the rest
// use EXPECT, so one run lists every missing part.
TEST_P(TankTemplate, HasEveryPartTheControllerNeeds) {
    TankController* tank = scenetest::MakeTank(GetParam());
    ASSERT_NE(tank, nullptr);
    scenetest::RunFor(scenetest::Frame);
    const auto& s = SizeOf(GetParam());

    // Compares addresses: the controller, and below it the placeable item, must point at the
    // shared size record itself, not at an equal one.
    EXPECT_EQ(tank->AquariumSO(), &s);
    ASSERT_NE(tank->GetAquariumPlaceableItem(), nullptr);
    EXPECT_EQ(tank->GetAquariumPlaceableItem()->aquariumSO, &s);
    EXPECT_EQ(tank->GetAquariumCapacity(), s.waterCapacity);
    EXPECT_EQ(tank->GetAquariumWaterType(), "F");
    ASSERT_TRUE(tank->IsAquariumEmpty());
    ASSERT_TRUE(tank->IsAquariumEmpty()->DeviceHolders());
    EXPECT_TRUE(tank->IsAquariumEmpty()->DeviceHolders()->HeaterHolder());
    EXPECT_TRUE(tank->IsAquariumEmpty()->DeviceHolders()->FilterHolder());
    EXPECT_TRUE(tank->IsAquariumEmpty()->DeviceHolders()->ThermometerHolder());
    EXPECT_EQ(tank->GetParts().glassList.size(), 4u);
    ASSERT_TRUE(tank->AquariumCollider());
    EXPECT_TRUE(tank->AquariumCollider()->isTrigger());
    EXPECT_TRUE(tank->GetWaterManagerScript());
    EXPECT_TRUE(tank->GetMoveFish());
    EXPECT_TRUE(tank->UseFishFood());
    EXPECT_TRUE(tank->PutFishToAquarium());
    EXPECT_TRUE(tank->GetBornFishInAquariumScript());
    EXPECT_TRUE(tank->GetPutSoil());
    EXPECT_TRUE(tank->GetParts().putSaltTransform);
    EXPECT_TRUE(tank->GetParts().virtualCameraLookAtOverride);
    ASSERT_TRUE(tank->GetNewGround());
    EXPECT_TRUE(tank->GetNewGround()->CompareTag("AquariumGround"));
    EXPECT_EQ(tank->GetNewGround()->layer(), game::Layer::AquariumBackground);
    EXPECT_TRUE(tank->GetNewGroundMaterial());

    // The water surface sits at the full water line.
    EXPECT_NEAR(tank->GetTopOfWaterYValue(), s.glassThickness + s.waterHeight, 1e-5f);
    // The flush height lies 0.1 above the water line. With glass 0.01 thick and water 0.30 high,
    // the surface is at 0.31 and the flush height at 0.41.
    EXPECT_NEAR(tank->GetFlushHeight(), s.glassThickness + s.waterHeight + 0.1f, 1e-5f);

    // One tally entry per species; the spawner starts empty and stays empty.
    game::SchoolController* school = tank->GetSchoolController();
    ASSERT_TRUE(school);
    const int species = static_cast<int>(game::GameData::Shared().AllFish().allFishScriptables.size());
    EXPECT_EQ(school->SpeciesTemplateCount(), species);
    // Comparing whole vectors checks two things at once: the list has one slot per species, and
    // each slot holds zero.
    EXPECT_EQ(tank->FishInAquariumList(), std::vector<int32_t>(static_cast<size_t>(species), 0));
    // Gives the spawner several frames in which it could add a fish by mistake; the count must
    // still be zero afterwards.
    scenetest::RunFor(0.2f);
    EXPECT_EQ(school->FishCount(), 0);
    // The swim box lies inside the water.
    const engine::Vector3 c = school->transform()->position();
    // The spawn dimensions are full edge lengths, so half of them is the reach from the centre.
    // The box is compared with half the inner width and depth, which works because the tank is
    // centred on x = 0 and z = 0 here.
    const engine::Vector3 half = school->_spawnSphereDimensions * 0.5f;
    EXPECT_LT(c.x + half.x, s.innerWidth * 0.5f);
    EXPECT_LT(c.y + half.y, tank->GetTopOfWaterYValue());
    // The lower limit is the soil found under the centre of the box, not the glass floor, because
    // the soil takes up part of the tank's height.
    EXPECT_GT(c.y - half.y, scenetest::SoilHeightBelow(c));
    EXPECT_LT(c.z + half.z, s.innerDepth * 0.5f);
}

// Two triggers are picked out by name and checked by their own rules. Whatever trigger remains
// must be on the IgnoreRaycast layer, so a new trigger on another layer fails here unless it gets
// a branch of its own.
TEST_P(TankTemplate, TriggersAreTaggedAndOutOfTheRays) {
    TankController* tank = scenetest::MakeTank(GetParam());
    scenetest::RunFor(scenetest::Frame);
    int feedFish = 0, inside = 0;
    for (auto* collider : tank->gameObject()->GetComponentsInChildren<engine::Collider>()) {
        if (!collider->isTrigger()) continue;
        if (collider->gameObject()->name() == "FishCeiling") {
            // The one trigger the fish probes see (it turns them down below the surface); taps do not.
            const uint32_t bit = engine::LayerMask::Bit(collider->gameObject()->layer());
            EXPECT_NE(game::FishSwimSettings::AvoidanceMask() & bit, 0u);
            EXPECT_EQ(engine::LayerMask::GetMask({"Default", "AquariumItem", "BaseItem", "AquariumBackground"}) & bit, 0u);
            continue;
        }
        if (collider->gameObject()->name() == "Dirt") {
            // A pane's dirt layer: only the cleaning rays look for it, and it is off until a cleaning.
            EXPECT_EQ(collider->gameObject()->layer(), game::Layer::GlassDirt);
            EXPECT_FALSE(collider->enabled());
            continue;
        }
        EXPECT_EQ(collider->gameObject()->layer(), engine::Layer::IgnoreRaycast) << collider->gameObject()->name();
        // CompareTag gives a bool, which adds 0 or 1, so these lines count the triggers per tag.
        // The checks after the loop want exactly one of each: a missing trigger and a doubled one
        // both fail.
        feedFish += collider->CompareTag("FeedFish");
        inside += collider->CompareTag("InsideAquarium");
    }
    EXPECT_EQ(feedFish, 1);
    EXPECT_EQ(inside, 1);

    // A placed object's ground ray from inside the water finds the soil, not a trigger or the glass.
    engine::RaycastHit hit;
    // Starts 0.05 below the surface, in the middle of the tank, and looks straight down.
    const engine::Vector3 from(0, tank->GetTopOfWaterYValue() - 0.05f, 0);
    ASSERT_TRUE(engine::Physics::Raycast(from, engine::Vector3(0, -1, 0), hit, 20.0f,
                                         engine::LayerMask::GetMask({"AquariumItem", "AquariumBackground"})));
    EXPECT_TRUE(hit.collider->CompareTag("AquariumGround"));
}

// The bubbles must be silent after the first frame and play only once the water step has been
// invoked, so the state is checked on both sides of that call.
TEST_P(TankTemplate, FillsWithWaterAndBubbles) {
    TankController* tank = scenetest::MakeTank(GetParam());
    scenetest::RunFor(scenetest::Frame);
    ASSERT_EQ(tank->GetParts().inAquariumParticles.size(), 1u);
    EXPECT_FALSE(tank->GetParts().inAquariumParticles[0]->isPlaying());
    tank->InvokeDelayedWaterAndSoilHack();
    // The water step takes effect with a delay, so a few frames must pass before its results can
    // be read.
    scenetest::RunFor(0.05f);
    EXPECT_TRUE(tank->GetParts().inAquariumParticles[0]->isPlaying());
    game::WaterManager* water = tank->GetWaterManagerScript();
    EXPECT_EQ(water->topOfAquariumTransform->localPosition(), water->TopOfAquariumFullTransform()->localPosition());
    // The feeding trigger must sit at its base height, and the next line requires that height to
    // be below the surface.
    EXPECT_FLOAT_EQ(water->feedFishTransform->localPosition().y, water->baseAquariumFeedFishYPosition);
    EXPECT_LT(water->baseAquariumFeedFishYPosition, tank->GetTopOfWaterYValue());
}

TEST_P(TankTemplate, ADroppedRockSettlesOnTheSoilAndCounts) {
    // The tank stands away from the origin, so the case also covers a tank whose world and local
    // positions differ.
    TankController* tank = scenetest::MakeTank(GetParam(), engine::Vector3(2, 0.8f, -1));
    scenetest::RunFor(scenetest::Frame);
    const auto& s = SizeOf(GetParam());
    // Lets the rock go at 70% of the water height, well above the bottom, so that it really has to
    // fall. Water 0.40 high gives a start at 0.28.
    game::GrabItem* rock = scenetest::PlaceItem(tank, "stone_medium_dark_gray", engine::Vector3(0.05f, s.waterHeight * 0.7f, 0.0f));
    // The decoration is counted as soon as it is placed; the tallies don't wait for it to come to
    // rest.
    EXPECT_EQ(tank->IsAquariumEmpty()->GetTotalDecorationCount(), 1);
    EXPECT_EQ(tank->IsAquariumEmpty()->DecorationsCount(), 1);
    ASSERT_EQ(tank->IsAquariumEmpty()->GetDecorationsList().size(), 1u);
    EXPECT_EQ(tank->IsAquariumEmpty()->GetDecorationsList()[0].get(), rock->gameObject());

    // Six simulated seconds give the rock time to sink and stop moving. Only then does its being
    // static mean anything.
    scenetest::RunFor(6.0f);
    EXPECT_TRUE(rock->CheckItemIsStatic());
    const engine::Bounds b = rock->GetComponent<engine::Collider>()->bounds();
    // Measures the soil right under the rock instead of assuming one height for the whole tank.
    const float soil = scenetest::SoilHeightBelow(b.center);
    EXPECT_NEAR(b.min().y, soil, 0.006f) << "rock bottom " << b.min().y << " soil " << soil;
    // The tank's value is its own price plus the price of what was put in, here just the one rock.
    EXPECT_FLOAT_EQ(tank->GetAquariumValue(), tank->GetAquariumPlaceableItem()->itemCost + rock->GetItemCost());
}

TEST_P(TankTemplate, AmbientLoopStartsAtARandomPoint) {
    // A fixed source makes the random start point predictable: 0.5 must land in the middle of the
    // clip. It has to be set before the tank is built, because the loop starts during the first
    // frame.
    engine::Random::SetSource([] { return 0.5f; });
    TankController* tank = scenetest::MakeTank(GetParam());
    scenetest::RunFor(scenetest::Frame);
    engine::Random::SetSource(nullptr);
    engine::AudioSource* ambient = tank->GetAudioSource();
    ASSERT_TRUE(ambient);
    ASSERT_TRUE(ambient->clip());
    EXPECT_TRUE(ambient->loop());
    EXPECT_GT(ambient->voiceCount(), 0);
    // A clip of 8 seconds must be near 4 seconds. The tolerance of 0.1 leaves room for the
    // playback that has already happened in the frame.
    EXPECT_NEAR(ambient->time(), ambient->clip()->length() * 0.5f, 0.1f);
}

TEST_P(TankTemplate, BlackwaterPlaysTwoSoundsFromTheTank) {
    // The tank's sounds need an AudioManager with the game's sound list, so one is set up before
    // the tank. Its source must not play by itself on waking.
    auto* audio = engine::GameObject::Create("Audio");
    audio->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    audio->AddComponent<game::AudioManager>()->sounds = game::AudioManager::MakeGameSounds();
    TankController* tank = scenetest::MakeTank(GetParam());
    scenetest::RunFor(scenetest::Frame);
    // The ambient loop may already hold voices on this source, so the two new sounds are measured
    // as a difference.
    const int before = tank->GetAudioSource()->voiceCount();
    // Capturing starts only now, so the error count covers the blackwater step and not the
    // building of the tank.
    engine::LogCapture log;
    tank->MakeAquariumBlackwater();
    EXPECT_TRUE(tank->IsAquariumBlackwater());
    EXPECT_EQ(tank->GetAudioSource()->voiceCount(), before + 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryTankSize, TankTemplate, ::testing::Values(0, 1, 2, 3, 4));

// A plain TEST without the fixture: SetUp doesn't run here, so the case registers the templates
// itself before it asks the runtime for them.
TEST(TankTemplates, OneNamedTemplatePerSizeInIdOrder) {
    const auto names = game::TankTemplates::TemplateNames(game::GameData::Shared());
    ASSERT_EQ(names.size(), game::GameData::Shared().AquariumSizes().size());
    EXPECT_EQ(names.front(), "AquariumNano");
    game::TankTemplates::RegisterAll(game::GameData::Shared());
    for (const auto& n : names) EXPECT_TRUE(engine::Runtime::Get().HasTemplate(n)) << n;
}

}  // namespace

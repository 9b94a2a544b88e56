// The tank's small devices on a real tank: a floating object rising to its line and hovering, the
// soil's index check and tiling, the tap toggled, turning under water, the inspection-mode flag.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "game/aquarium/MoveItemUnderWater.h"
#include "game/aquarium/PutSoil.h"
#include "game/aquarium/Tap.h"
#include "game/aquarium/WaterSurfaceObject.h"
#include "game/interaction/ObjectInspectionSystem.h"
#include "game/services/AudioManager.h"
#include "tests/game/scenes/SceneTestKit.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Runs a tank's small devices frame by frame: a floating body, the soil, the tap, a tool that
// turns items and the inspection-mode flag. The fixture makes one tank and runs a frame; the tests
// then call a device's methods directly and advance the runner to see movement, fading or input
// take effect. Pointer moves and key presses come from a script and must be queued before the
// frame that is to read them. The last test needs no tank and stands outside the fixture.
class DevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenetest::RegisterContent();
        tank = scenetest::MakeTank(1);
        runner.RunFrames(1);
    }
    engine::HeadlessRunner runner{scenetest::Frame};
    game::TankController* tank = nullptr;
};

// A floating object in its holder, at `y` in the world, with its body under gravity.
game::WaterSurfaceObject* Floater(game::TankController* tank, float y) {
    // The floater gets a parent of its own under the tank, so that it is moved separately from the
    // tank's other parts.
    engine::GameObject* holder = engine::GameObject::Create("Holder", tank->transform());
    engine::GameObject* go = engine::GameObject::Create("Floater", holder->transform());
    go->transform()->SetPosition({0, y, 0});
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Kinematic at first, so gravity does not pull it down before the water takes hold of it. The
    // test later expects both this flag and gravity to be off while it rises.
    body->SetIsKinematic(true);
    body->SetUseGravity(true);
    auto* floater = go->AddComponent<game::WaterSurfaceObject>();
    // The same 0.02 comes back in the test as part of the expected floating line.
    floater->highToStopModificator = 0.02f;
    return floater;
}

TEST_F(DevicesTest, AFloatingObjectStartsOnTheWaterSurfaceVolumeRisesAtItsSpeedThenHovers) {
    game::WaterSurfaceObject* floater = Floater(tank, tank->GetTopOfWaterYValue() - 0.3f);
    runner.RunFrames(2);
    // Being under water for some frames does not start the rise; that takes contact with the
    // surface volume.
    EXPECT_FALSE(floater->CheckWaterIsGoingToWaterSurface());

    // The tank's surface volume reaches it.
    engine::Collider* surface = nullptr;
    // The volume is recognized by its tag. If several colliders carry it, the last one found is
    // used.
    for (engine::Collider* c : tank->gameObject()->GetComponentsInChildren<engine::Collider>(true))
        if (c->CompareTag("FeedFish")) surface = c;
    ASSERT_NE(surface, nullptr);
    // Called by hand in place of a physics contact, so the rise begins at a known moment.
    floater->OnTriggerEnter(surface);
    ASSERT_TRUE(floater->CheckWaterIsGoingToWaterSurface());
    const float line = floater->FloatingLine();
    EXPECT_NEAR(line, tank->GetTopOfWaterYValue() + tank->GetParts().surfaceItemValueChange + 0.02f, 1e-5f);

    const float before = floater->transform()->position().y;
    runner.RunSeconds(0.5f);
    auto* body = floater->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->useGravity());
    EXPECT_FALSE(body->isKinematic());
    // Half a second at 0.4 is 0.2. It began 0.3 under the top of the water, so it is still below
    // that top.
    EXPECT_NEAR(floater->transform()->position().y - before, 0.2f, 0.01f) << "0.4 units per second";

    // Past its line plus the band it falls back under gravity; below the line it rises again.
    floater->transform()->SetPosition({0, line + 0.05f, 0});
    runner.RunFrames(1);
    EXPECT_TRUE(body->useGravity());
    // Moved by hand again, this time below the line: gravity has to go off within one frame, and
    // the height has to grow in that same frame.
    floater->transform()->SetPosition({0, line - 0.05f, 0});
    runner.RunFrames(1);
    EXPECT_FALSE(body->useGravity());
    EXPECT_GT(floater->transform()->position().y, line - 0.05f);
}

TEST_F(DevicesTest, ASoilIndexOutsideTheListIsRefusedAndChangesNothing) {
    game::PutSoil* soil = tank->GetPutSoil();
    auto a = std::make_shared<engine::Material>(nullptr, "SoilA");
    auto b = std::make_shared<engine::Material>(nullptr, "SoilB");
    soil->availableSoilMaterials = {a, b};
    ASSERT_TRUE(soil->SetSoilType(0));
    engine::MeshRenderer* renderer = soil->newGroundRenderer.get();
    const auto shown = renderer->sharedMaterial();
    // The nearest wrong index on either side of a list of two, whose valid indexes are 0 and 1.
    for (int index : {-1, 2}) {
        // A new capture for each pass, so the message for -1 cannot pass for the one for 2.
        engine::LogCapture log;
        EXPECT_FALSE(soil->SetSoilType(index));
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Invalid soil material index: " + std::to_string(index)));
        EXPECT_EQ(renderer->sharedMaterial(), shown) << index;
    }
    EXPECT_TRUE(soil->SetSoilType(1));
    EXPECT_NE(renderer->sharedMaterial(), shown);
}

TEST_F(DevicesTest, SoilTilingIsTheColliderTilingTimesTheMaterialsOwnWhenAllowed) {
    game::PutSoil* soil = tank->GetPutSoil();
    auto material = std::make_shared<engine::Material>(nullptr, "Soil");
    material->SetMainTextureScale({2.0f, 2.0f});
    // The 5s must not turn up in the results. The collider pair, 3 and 1, gives 6 and 2 when
    // multiplied by the material's own 2, and stays 3 and 1 when that is not allowed.
    soil->XTilling = 5.0f;
    soil->YTilling = 5.0f;
    soil->XColliderTilling = 3.0f;
    soil->YColliderTilling = 1.0f;
    struct Case {
        bool multiply;
        Vector2 want;
    };
    for (const Case& c : {Case{true, {6.0f, 2.0f}}, Case{false, {3.0f, 1.0f}}}) {
        soil->allowUseMaterialTillingMultiplie = c.multiply;
        // The scale is changed on what the renderer shows and not on the material passed in, which
        // is still 2 by 2 at the end. Otherwise the second pass would start from an altered scale.
        ASSERT_TRUE(soil->SetSoilType(material));
        // Both renderer fields name the soil's own renderer: the collider tiling is what shows.
        EXPECT_EQ(soil->newGroundRenderer->sharedMaterial()->mainTextureScale(), c.want) << c.multiply;
        EXPECT_EQ(soil->GetXMaterialTilling(), c.want.x);
        EXPECT_EQ(soil->GetYMaterialTilling(), c.want.y);
    }
    EXPECT_EQ(material->mainTextureScale(), Vector2(2.0f, 2.0f)) << "the shared soil look keeps its own scale";
}

TEST_F(DevicesTest, TheTapToggledTwiceIsOffWithItsSoundFadingOut) {
    // The game's sounds are set up before the tap is used, and the test goes on only if the tap
    // has found a clip.
    engine::GameObject* sound = engine::GameObject::Create("AudioManager");
    sound->AddComponent<game::AudioManager>()->sounds = game::AudioManager::MakeGameSounds();
    engine::GameObject* go = engine::GameObject::Create("Tap");
    auto* source = go->AddComponent<engine::AudioSource>();
    auto* tap = go->AddComponent<game::Tap>();
    tap->tapParticleSystem = engine::GameObject::Create("Stream", go->transform())->AddComponent<engine::ParticleSystem>();
    runner.RunFrames(1);

    tap->UseTap();
    EXPECT_TRUE(tap->tapWorking);
    EXPECT_TRUE(tap->tapParticleSystem->isPlaying());
    ASSERT_NE(source->clip(), nullptr) << "the running tap plays its sound";
    // Read before the second toggle, as the level from which the fade is measured.
    const float volume = source->volume();
    tap->UseTap();
    EXPECT_FALSE(tap->tapWorking);
    EXPECT_FALSE(tap->tapParticleSystem->isPlaying());
    runner.RunSeconds(0.5f);
    // The fade is linear, so half a second takes off half of SoundFadeSpeed. The tolerance leaves
    // room for the fade moving in whole frames.
    EXPECT_NEAR(source->volume(), volume - 0.5f * game::Tap::SoundFadeSpeed, 0.03f);
}

TEST_F(DevicesTest, TurningUnderWaterFollowsThePointerUntilEndedAndCleaningLetsTheToolGo) {
    engine::ScriptedInput& script = engine::InputSystem::UseScript();
    auto* turner = engine::GameObject::Create("Tool")->AddComponent<game::MoveItemUnderWater>();
    engine::Transform* item = engine::GameObject::Create("Item")->transform();
    // The pointer is already over the screen before turning starts.
    script.Next().MouseMove({600, 300});
    // These frames make 600 the known pointer position, so the later move to 610 counts as 10
    // pixels and not as a jump from wherever the pointer was before.
    runner.RunFrames(2);
    // Marked as cleaned ahead of the start, so that starting has something to reset.
    turner->ItemIsCleaned();
    turner->StartMoveItemUnderWater(item);
    EXPECT_FALSE(turner->GetCanExitFormCleaning()) << "a new turn starts uncleaned";
    script.Next().MouseMove({610, 300});
    runner.RunFrames(1);
    const float yaw = item->eulerAngles().y;
    EXPECT_GT(yaw, 0.1f) << "the pointer moved right";
    EXPECT_LT(yaw, 90.0f);
    turner->EndMoveItemUnderWater();
    // A far longer move than the first, 90 pixels, which would show plainly if the tool still
    // followed the pointer.
    script.Next().MouseMove({700, 300});
    runner.RunFrames(1);
    EXPECT_FLOAT_EQ(item->eulerAngles().y, yaw) << "ended: no more turning";
    turner->ItemIsCleaned();
    EXPECT_TRUE(turner->GetCanExitFormCleaning());
}

TEST(ObjectInspectionSystem, StartsClearedAnnouncedThenFollowsItsEventsAndEscape) {
    engine::HeadlessRunner runner{scenetest::Frame};
    engine::ScriptedInput& script = engine::InputSystem::UseScript();
    game::ObjectInspectionSystem* system = nullptr;
    int changes = 0;
    {
        // Watched before it wakes: its first value is announced too.
        engine::BuildScope build;
        system = engine::GameObject::Create("Inspection")->AddComponent<game::ObjectInspectionSystem>();
        // The listener is added first and the value then set to true without telling it. Waking
        // turns the value to false, and that is the single change counted below; a value already
        // false could hide a missing reset.
        system->_isObjectInspectionModeActive.OnValueChanged.Add([&changes] { ++changes; });
        system->_isObjectInspectionModeActive.SetSilently(true);
    }
    EXPECT_FALSE(system->_isObjectInspectionModeActive.Value());
    EXPECT_EQ(changes, 1);
    // The started event alone switches the mode on; no key or pointer input is involved.
    system->_onObjectInspectionStarted.Raise();
    EXPECT_TRUE(system->_isObjectInspectionModeActive.Value());
    // Queued now and read during the frames that follow, where Escape has to end the mode with no
    // event raised by the test.
    script.Next().KeyPress(engine::KeyCode::Escape);
    runner.RunFrames(2);
    EXPECT_FALSE(system->_isObjectInspectionModeActive.Value());
}

}  // namespace

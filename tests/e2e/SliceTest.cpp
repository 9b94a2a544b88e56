// The first playable slice end to end, headless, with scripted input and an injected clock: the demo
// save, the start from "GlobalScene" through the loading screen into "GameScene", the tank restored
// with two hours replayed, orbit, pinch, pause and quitting with a save.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/sim/TankReport.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolController.h"
#include "game/interaction/GuiInventory.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"
#include "game/persistence/LoadingProgress.h"
#include "game/persistence/OfflineCatchUp.h"
#include "game/persistence/SaveDocumentReader.h"
#include "game/screens/Crossfade.h"
#include "game/screens/PauseGame.h"
#include "game/screens/SceneTransitionManager.h"
#include "tests/e2e/E2eKit.h"

namespace {

using engine::Vector3;

const engine::DateTime kSaved = engine::DateTime::FromParts(2026, 3, 1, 10, 0, 0);

float Alpha() { return game::SceneTransitionManager::Instance->crossfade->myCanvasGroup->alpha(); }
float Bar() { return game::SceneTransitionManager::Instance->crossfade->ProgressFraction(); }

struct OrbitView {
    engine::Transform* camera = nullptr;
    engine::Transform* target = nullptr;
    float Heading() const {
        const Vector3 o = camera->position() - target->position();
        return std::atan2(o.x, o.z) * engine::Mathf::Rad2Deg;
    }
    float Distance() const { return Vector3::Distance(camera->position(), target->position()); }
};

OrbitView FindOrbit() {
    OrbitView v;
    for (auto* move : engine::FindObjectsOfType<game::PlayerMove>()) {
        v.camera = move->transform();
        v.target = move->myVirtualCamera ? move->myVirtualCamera->lookAt() : nullptr;
    }
    return v;
}

TEST(Slice, DemoSaveStartLoadReplayOrbitPinchPauseAndQuit) {
    const std::string dir = e2e::FreshDataDir("slice");
    engine::Clock::SetFixed(kSaved);
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir}), 0);

    engine::Clock::SetFixed(kSaved.AddSeconds(2 * 3600));
    e2e::Game game(dir);
    // The bar is followed frame by frame: no time to spare, so every frame runs the 250 steps.
    game::OfflineCatchUp::SetFrameBudget(0.0);
    auto& rt = engine::Runtime::Get();
    ASSERT_EQ(rt.activeSceneName(), "GlobalScene");

    // The start sequence fades to the loading screen, then opens the game scene behind it.
    std::vector<float> fadeIn;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            fadeIn.push_back(Alpha());
            return rt.activeSceneName() == "GameScene";
        },
        200));
    EXPECT_FLOAT_EQ(fadeIn.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(fadeIn.begin(), fadeIn.end()));
    EXPECT_GT(fadeIn.size(), 55u) << "a second of fade";

    // The tank comes back and two hours are replayed; the bar rises frame by frame to the end.
    std::vector<float> bar;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            bar.push_back(Bar());
            return game::LoadingProgress::EndCount() >= 1;
        },
        600));
    bar.push_back(Bar());
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_FLOAT_EQ(bar.back(), 1.0f);
    int rises = 0;
    for (size_t i = 1; i < bar.size(); ++i) rises += bar[i] > bar[i - 1];
    // 7200 s at 250 s a frame is 29 reports; the first five are below the fifth the bar starts at.
    EXPECT_GE(rises, 22);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "still covered while the replay ran";

    game::TankController* tank = game::DesignerBenchEMpty::DesignerAquariumScript.get();
    ASSERT_NE(tank, nullptr);
    ASSERT_EQ(game::AquariumsManager::aquariumsManager->aquariumList.size(), 1u);
    EXPECT_EQ(tank->GetSchoolController()->FishCount(), 16);
    const std::vector<sim::TankReport> tanks = sim::CollectTanks();
    ASSERT_EQ(tanks.size(), 1u);
    EXPECT_EQ(tanks[0].temperature, 24);
    EXPECT_EQ(tanks[0].plants.size(), 4u);
    for (const sim::FishReport& f : tanks[0].fish) {
        EXPECT_EQ(f.state, "alive");
        EXPECT_LT(f.hunger, f.maxHunger) << "two hours without food";
        EXPECT_GT(f.satisfaction, 1.0f);
    }

    // The overlay fades out and control comes back.
    ASSERT_TRUE(game.RunUntil([] { return Alpha() == 0.0f && game::PlayerMove::CanMove; }, 120));
    game.Run(2);  // no finger: the lock after EnableMove comes off
    EXPECT_FALSE(game::PlayerMove::_lockMovementTillNoInput);
    EXPECT_TRUE(game::PlayerExactLook::canMakeOhterActions);
    EXPECT_TRUE(game::PauseGame::canPauseGame);

    // Orbit: 50 px to the right turns the view 5 degrees about the tank.
    OrbitView view = FindOrbit();
    ASSERT_NE(view.target, nullptr);
    EXPECT_EQ(view.target, tank->GetParts().virtualCameraLookAtOverride.get()) << "the views look at the bench tank";
    const float heading = view.Heading();
    game.script->Next().Drag(0, {640, 300}, {690, 300}, 5);
    game.Run(8);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(heading, view.Heading()), 5.0f, 0.05f);

    // Pinch: closer or farther, never beyond 0.3 .. 2.0 from the tank.
    for (int i = 0; i < 10; ++i) {
        game.script->Next().Pinch({640, 360}, 100, 3000, 1);
        game.Run(3);
    }
    EXPECT_NEAR(view.Distance(), 0.3f, 1e-3f);
    for (int i = 0; i < 10; ++i) {
        game.script->Next().Pinch({640, 360}, 3000, 100, 1);
        game.Run(3);
    }
    EXPECT_NEAR(view.Distance(), 2.0f, 1e-3f);
    game.Run(2);

    // Escape pauses; Escape again gives back exactly what was held before (the shop was off).
    game::GuiInventory::canUseInventory = false;
    game.script->Next().KeyPress(engine::KeyCode::Escape);
    game.Run(2);
    EXPECT_TRUE(game::PauseGame::isGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(game::PlayerMove::CanMove);
    EXPECT_FALSE(game::PlayerExactLook::canMakeOhterActions);
    EXPECT_FALSE(game::GuiInventory::canUseInventory);
    EXPECT_TRUE(engine::GameObject::Find("PauseScreen"));
    game.script->Next().KeyPress(engine::KeyCode::Escape);
    game.Run(2);
    EXPECT_FALSE(game::PauseGame::isGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(game::PlayerMove::CanMove);
    EXPECT_TRUE(game::PlayerExactLook::canMakeOhterActions);
    EXPECT_FALSE(game::GuiInventory::canUseInventory);
    EXPECT_FALSE(engine::GameObject::Find("PauseScreen"));

    // Quitting saves: the document is written at the moment of quitting.
    const engine::DateTime quitAt = kSaved.AddSeconds(2 * 3600 + 600);
    engine::Clock::SetFixed(quitAt);
    game.Run(90);  // past the one-second guard of the last save
    game.app.Shutdown();
    auto store = engine::PrefStore::OpenInDataDir(dir);
    const auto read = game::SaveDocumentReader::Read(store->GetString("TestDesignerSave"));
    ASSERT_TRUE(read.readable);
    ASSERT_TRUE(read.saveTime.has_value());
    EXPECT_LT(std::fabs((*read.saveTime - quitAt).TotalSeconds()), 0.01);
    ASSERT_EQ(read.document.aquariumsDatas.size(), 1u);
}

}  // namespace

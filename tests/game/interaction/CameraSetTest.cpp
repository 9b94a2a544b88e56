// The camera set: look-at override and its clearing, per-view culling, the move routines, and
// telling the player's camera apart.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "game/aquarium/GameLayers.h"
#include "game/interaction/CheckIsPlayer.h"
#include "game/interaction/TranslateCamera.h"
#include "game/interaction/VirtualCameraLayerMask.h"
#include "game/interaction/VirtualCamerasManager.h"
#include "tests/game/interaction/CameraRigKit.h"

namespace {

using camtest::Rig;
using camtest::Vector3;
using game::VirtualCamerasManager;

// The override must reach every listed view, not just the live one, and clearing it must undo both
// the look-at point and whatever the player's drag did to the orbit.
TEST(VirtualCamerasManager, OverrideTurnsEveryViewAndClearingResetsTheOrbit) {
    Rig rig;
    auto* second = engine::GameObject::Create("Second")->AddComponent<engine::VirtualCamera>();
    second->SetPriority(1);
    auto* manager = engine::GameObject::Create("Cameras")->AddComponent<VirtualCamerasManager>();
    manager->defaultLookAtPoint = rig.target;
    manager->allCameras = {rig.orbit, second};
    rig.Run(1);
    // Taken after the first frame, once the rig has settled, as the place the orbit has to return
    // to.
    const Vector3 start = rig.cam()->position();

    auto* tankPoint = engine::GameObject::Create("TankLookAt")->transform();
    tankPoint->SetPosition({0.5f, 0.2f, 0.3f});
    manager->SetLookAtOverride(tankPoint);
    EXPECT_EQ(manager->OverridenLookAtPoint(), tankPoint);
    EXPECT_EQ(rig.orbit->lookAt(), tankPoint);
    EXPECT_EQ(second->lookAt(), tankPoint);

    rig.script->Next().Drag(0, {600, 300}, {700, 300}, 4);
    rig.Run(6);
    // Without a real move here, the return to the start checked below would prove nothing.
    ASSERT_GT(Vector3::Distance(rig.cam()->position(), start), 0.05f);

    manager->ClearLookAtOverride();
    EXPECT_EQ(rig.orbit->lookAt(), rig.target);
    EXPECT_EQ(second->lookAt(), rig.target);
    // No frame runs after the clearing, so the orbit is put back within the call itself.
    EXPECT_LT(Vector3::Distance(rig.cam()->position(), start), 1e-5f);
}

TEST(VirtualCamerasManager, SecondManagerRemovesOnlyItself) {
    auto* first = engine::GameObject::Create("Cameras")->AddComponent<VirtualCamerasManager>();
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<VirtualCamerasManager>();
    engine::HeadlessRunner().RunFrames(1);
    EXPECT_EQ(VirtualCamerasManager::Get(), first);
    // Only the extra component goes. Its object may carry other things, so it has to stay in the
    // scene.
    EXPECT_EQ(other->GetComponent<VirtualCamerasManager>(), nullptr);
    EXPECT_NE(engine::GameObject::Find("Other"), nullptr);
}

TEST(VirtualCameraLayerMask, TheLiveViewDecidesTheCullingMask) {
    Rig rig;
    auto* mask = rig.orbit->gameObject()->AddComponent<game::VirtualCameraLayerMask>();
    mask->brain = rig.brain;
    mask->layers = engine::LayerMask::GetMask({"Default", "AquariumItem"});
    rig.Run(2);
    // The mask sits on the virtual camera but is written to the real one, and only while its view
    // is the live one.
    EXPECT_EQ(rig.camera->cullingMask(), mask->layers);

    // Another view takes over and keeps its own mask.
    engine::GameObject* close = engine::GameObject::Create("Closeup");
    auto* closeup = close->AddComponent<engine::VirtualCamera>();
    // The higher priority makes the brain choose this view over the orbit.
    closeup->SetPriority(50);
    auto* closeMask = close->AddComponent<game::VirtualCameraLayerMask>();
    closeMask->brain = rig.brain;
    closeMask->layers = engine::LayerMask::GetMask({"UI"});
    // With no blend time the close view is live at once; otherwise two frames might not be enough
    // for its mask to apply.
    rig.brain->SetDefaultBlendDuration(0);
    rig.Run(2);
    EXPECT_EQ(rig.camera->cullingMask(), closeMask->layers);
}

// Runs a routine to completion on a helper component and counts the frames it took.
struct Runner : engine::Component {};

TEST(TranslateCamera, CameraMoveTakesAboutOneOverSpeedSecondsAndFollowsAMovingEnd) {
    // The move is a static routine, so some component has to run it; this one exists for that
    // alone.
    auto* host = engine::GameObject::Create("Host")->AddComponent<Runner>();
    auto* moved = engine::GameObject::Create("Camera")->transform();
    auto* end = engine::GameObject::Create("End")->transform();
    end->SetPositionAndRotation({1, 2, 3}, engine::Quaternion::Euler(0, 90, 0));
    int done = 0;
    int frames = 0;
    host->StartCoroutine(game::TranslateCamera::TranslateCameraToNextPosition(moved, end, 2.0f, [&] { ++done; }));
    engine::HeadlessRunner runner(1.0f / 60.0f);
    runner.RunFrames(15);  // a quarter second at speed 2: halfway
    // One frame at speed 2 covers a thirtieth of the way, so the tolerance allows for about one
    // frame more or less.
    EXPECT_NEAR(moved->position().x, 0.5f, 0.05f);
    end->SetPosition({2, 2, 3});  // the end moves; the camera follows it
    // The limit of 100 frames turns a routine that never finishes into a failed check instead of a
    // hang.
    while (!done && frames < 100) {
        runner.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(done, 1);
    // One over a speed of 2 is half a second, or 30 frames: 15 before the end moved and about 15
    // after. Moving the end must not restart the clock.
    EXPECT_NEAR(static_cast<float>(15 + frames) / 60.0f, 0.5f, 0.05f);
    EXPECT_LT(Vector3::Distance(moved->position(), end->position()), 1e-5f);
    EXPECT_LT(engine::Quaternion::Angle(moved->rotation(), end->rotation()), 0.01f);
}

TEST(TranslateCamera, ItemMoveWritesLocalValuesAndEndsWithItsEvent) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<Runner>();
    auto* parent = engine::GameObject::Create("Rig")->transform();
    // The shifted parent makes local and world positions differ by 10 in x, so writing world
    // values would miss the expected result.
    parent->SetPosition({10, 0, 0});
    auto* item = engine::GameObject::Create("Salt", parent)->transform();
    auto* end = engine::GameObject::Create("End")->transform();
    end->SetPosition({0.5f, 0.5f, 0});
    bool done = false;
    // One over 1.3 is about 0.77 seconds, or 47 frames, which fits in the 60 that run here.
    host->StartCoroutine(game::TranslateCamera::TranslateItemToNextPosition(item, end, 1.3f, [&] { done = true; }));
    engine::HeadlessRunner(1.0f / 60.0f).RunFrames(60);
    EXPECT_TRUE(done);
    // Local values headed for the end's world values.
    EXPECT_LT(Vector3::Distance(item->localPosition(), end->position()), 1e-5f);
}

TEST(CheckIsPlayer, OnlyTheMainCameraTagCounts) {
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    auto* camCollider = cam->AddComponent<engine::BoxCollider>(Vector3(0.1f, 0.1f, 0.1f));
    engine::GameObject* fish = engine::GameObject::Create("Fish");
    fish->SetTag("Fish");
    auto* fishCollider = fish->AddComponent<engine::BoxCollider>(Vector3(0.1f, 0.1f, 0.1f));
    EXPECT_TRUE(game::CheckIsPlayer::IsPlayer(camCollider));
    EXPECT_FALSE(game::CheckIsPlayer::IsPlayer(fishCollider));
    // A missing collider counts as not being the player, so callers need no null check of their
    // own.
    EXPECT_FALSE(game::CheckIsPlayer::IsPlayer(nullptr));
}

}  // namespace

// Cleaning a real tank's glass through the scene's pieces: the press that starts the trip, the
// sponge wiping by texture coordinate, the camera back where it was; aborting; the wrong action.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/Glass.h"
#include "game/aquarium/GlassCleaningAssets.h"
#include "game/aquarium/GlassCleaningHost.h"
#include "game/interaction/GuiInventory.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"
#include "game/scenes/GlassCleaningBuilder.h"
#include "game/session/ToolAction.h"
#include "tests/game/scenes/SceneTestKit.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Plays glass cleaning on a medium tank through scripted mouse input. The fixture builds the
// camera with its brain, a virtual camera in the same pose and the cleaning pieces, then keeps the
// settled pose as the baseline for the way back. Tests project points of the front pane to pixels,
// queue them as mouse events and step frames, so a press starts the trip, strokes remove dirt and
// the camera returns when the pane is clean or the secondary button is clicked. The ray test uses
// no mouse and queries a side pane's dirt collider directly.
class GlassCleaning : public ::testing::Test {
protected:
    void SetUp() override {
        scenetest::RegisterContent();
        script = &engine::InputSystem::UseScript();
        tank = scenetest::MakeTank(2);  // medium
        const Vector3 eye(0.1f, 0.45f, -0.8f), at(0, 0.2f, 0);
        const auto facing = engine::Quaternion::LookRotation(at - eye);
        engine::GameObject* main = engine::GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->transform()->SetPositionAndRotation(eye, facing);
        camera = main->AddComponent<engine::Camera>();
        camera->SetFieldOfView(50.0f);
        camera->SetNearClipPlane(0.03f);
        main->AddComponent<engine::CameraBrain>();
        main->AddComponent<game::PlayerExactLook>()->range = 3.0f;
        engine::GameObject* orbit = engine::GameObject::Create("OrbitCamera");
        orbit->transform()->SetPositionAndRotation(eye, facing);
        // It starts with the main camera's pose and field of view, so a brain that follows it has
        // nothing to blend.
        orbit->AddComponent<engine::VirtualCamera>()->SetFieldOfView(50.0f);
        game::GlassCleaningBuilder::Build(camera);
        runner.RunFrames(3);
        front = tank->GetParts().glassList[0].get();
        // The pane needs dirt before any press, because a clean pane takes no trip. The baseline
        // pose is saved after this and the three frames, so it is the settled view and not the raw
        // values set above.
        front->LoadEnableDirt();
        startPosition = camera->transform()->position();
        startRotation = camera->transform()->rotation();
    }

    // The projection uses the camera's pose at the moment of the call. A pixel worked out before a
    // trip names another spot after it, so points are projected again for each event.
    Vector2 OnScreen(const Vector3& world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A point of the front pane, in its local metres from the middle.
    Vector3 PanePoint(float x, float y) const { return front->transform()->TransformPoint({x, y, 0}); }

    // The action is static and stays set after the call. Press and release each get a frame of
    // their own, so on return two frames have passed and a trip has only just begun; callers run
    // time on before they look at its end.
    void PressFront(game::ToolAction action) {
        game::CurrentToolAction::current = action;
        const Vector2 p = OnScreen(PanePoint(0, 0));
        script->Next().MouseDown(0, p);
        runner.RunFrames(1);
        script->Next().MouseUp(0, p);
        runner.RunFrames(1);
    }

    // Strokes across the pane with the button held, row by row, until it is clean (or the rows run out).
    void Wipe(int maxPasses) {
        const float w = front->_boundsSize.x * 0.5f, h = front->_boundsSize.y * 0.5f;
        // A pane that does not come clean ends the loop after maxPasses, so the caller's
        // expectation fails instead of the test hanging.
        for (int pass = 0; pass < maxPasses && !front->CheckIsGlassClean(); ++pass) {
            script->Next().MouseDown(0, OnScreen(PanePoint(-w, h)));
            runner.RunFrames(1);
            // Each turn is a stroke to the right at y and one back 0.025 lower, so lines lie 2.5
            // cm apart: 0.20, 0.175, 0.15 and so on. The extra 0.05 lets the rows run past the
            // bottom edge. Cleanliness is checked only between such pairs.
            for (float y = h; y >= -h - 0.05f && !front->CheckIsGlassClean(); y -= 0.05f) {
                // The 0.001 absorbs the rounding that builds up from adding 0.03 again and again,
                // which could otherwise drop the last step at the edge.
                for (float x = -w; x <= w + 0.001f; x += 0.03f) {
                    script->Next().MouseMove(OnScreen(PanePoint(x, y)));
                    runner.RunFrames(1);
                }
                for (float x = w; x >= -w - 0.001f; x -= 0.03f) {
                    script->Next().MouseMove(OnScreen(PanePoint(x, y - 0.025f)));
                    runner.RunFrames(1);
                }
            }
            // The button is let go even when the pane came clean halfway, so the next pass or
            // press starts from a free button.
            script->Next().MouseUp(0, OnScreen(PanePoint(0, 0)));
            runner.RunFrames(1);
        }
    }

    void ExpectCameraBack() const {
        EXPECT_LT(Vector3::Distance(camera->transform()->position(), startPosition), 1e-3f);
        // A rotation and its negated quaternion are the same turn, with dot products of opposite
        // sign, so the product is squared. The bound allows a difference of about 0.36 degrees.
        EXPECT_GT(engine::Quaternion::Dot(camera->transform()->rotation(), startRotation) * 
                      engine::Quaternion::Dot(camera->transform()->rotation(), startRotation), 0.99999f);
        // The pose alone is not enough: the flags changed for the trip must be back too, or the
        // player would stay unable to move or to open the inventory.
        EXPECT_FALSE(game::GlassCleaningHost::isCleaning);
        EXPECT_TRUE(game::PlayerMove::CanMove);
        EXPECT_TRUE(game::GuiInventory::canUseInventory);
        EXPECT_TRUE(front->canEnterCleanGlass);
        EXPECT_TRUE(engine::Input::cursorVisible());
    }

    engine::ScriptedInput* script = nullptr;
    engine::HeadlessRunner runner{scenetest::Frame};
    game::TankController* tank = nullptr;
    engine::Camera* camera = nullptr;
    game::Glass* front = nullptr;
    Vector3 startPosition;
    engine::Quaternion startRotation;
};

TEST_F(GlassCleaning, APressTravelsToThePaneAndWipingItCleanBringsTheCameraBack) {
    auto& assets = game::GlassCleaningAssets::Shared();
    PressFront(game::ToolAction::CleanGlass);
    EXPECT_TRUE(game::GlassCleaningHost::isCleaning);
    EXPECT_FALSE(game::PlayerMove::CanMove);
    scenetest::RunFor(1.3f);
    ASSERT_TRUE(assets.isGlassCleaningModeActive.Value());
    EXPECT_EQ(assets.currentFocusedGlass.Instance(), front);
    EXPECT_FALSE(engine::Input::cursorVisible());  // the sponge stands in for the pointer
    // The view stands a metre out in front of the pane.
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), front->CameraTransformMarker()->position()), 0.01f);
    // With no dirt left Wipe would return at once, and the checks after it would prove nothing.
    ASSERT_FALSE(front->CheckIsGlassClean());

    Wipe(3);
    EXPECT_TRUE(front->CheckIsGlassClean());
    EXPECT_FALSE(assets.isGlassCleaningModeActive.Value());
    int left = 0;
    // Each pixel with any alpha adds one, so a single faint spot fails the test even though the
    // pane already counts as clean.
    for (const auto& c : front->DirtTexture()->GetPixels32()) left += c.a != 0;
    EXPECT_EQ(left, 0);  // the last few spots go with the rest
    scenetest::RunFor(1.3f);
    ExpectCameraBack();
    // A clean pane takes no new trip.
    PressFront(game::ToolAction::CleanGlass);
    EXPECT_FALSE(game::GlassCleaningHost::isCleaning);
}

TEST_F(GlassCleaning, TheSecondaryButtonLeavesThePaneDirtyAndBringsTheCameraBack) {
    PressFront(game::ToolAction::CleanGlass);
    scenetest::RunFor(1.3f);
    ASSERT_TRUE(game::GlassCleaningAssets::Shared().isGlassCleaningModeActive.Value());
    // Button 1 is the secondary one. The point is projected from the travelled camera, so it still
    // falls on the pane, 0.1 to the side of its middle.
    script->Next().Click(OnScreen(PanePoint(0.1f, 0)), 1);
    runner.RunFrames(2);
    EXPECT_FALSE(game::GlassCleaningAssets::Shared().isGlassCleaningModeActive.Value());
    scenetest::RunFor(1.3f);
    EXPECT_FALSE(front->CheckIsGlassClean());
    EXPECT_FALSE(front->IsDirtUnderCleanShare());
    ExpectCameraBack();
    // And it can be cleaned again.
    PressFront(game::ToolAction::CleanGlass);
    EXPECT_TRUE(game::GlassCleaningHost::isCleaning);
}

TEST_F(GlassCleaning, WithTheEmptyActionAPressOnADirtyPaneDoesNothing) {
    PressFront(game::ToolAction::Empty);
    // This is as long as the other tests give a whole trip. One started by mistake would still
    // show, since nothing here ends it.
    scenetest::RunFor(1.3f);
    EXPECT_FALSE(game::GlassCleaningHost::isCleaning);
    EXPECT_FALSE(game::GlassCleaningAssets::Shared().isGlassCleaningModeActive.Value());
    EXPECT_LT(Vector3::Distance(camera->transform()->position(), startPosition), 1e-4f);
    EXPECT_TRUE(game::PlayerMove::CanMove);
}

TEST_F(GlassCleaning, ARayOnAPaneGivesTheTextureCoordinateOfItsDirtLayer) {
    // The left pane is turned a quarter round; its texture still runs along its own width and height.
    game::Glass* left = tank->GetParts().glassList[2].get();
    // No trip is started here, so the collider is prepared by hand: enabled so that a ray can hit
    // it, and not convex so that the ray meets the pane's own triangles.
    left->dirtMeshCollider->SetEnabled(true);
    left->dirtMeshCollider->SetConvex(false);
    left->dirtMeshCollider->SetIsTrigger(false);
    // No frame runs between the setup and the query, so physics is brought up to date explicitly.
    engine::Physics::SyncTransforms();
    const float w = left->_boundsSize.x, h = left->_boundsSize.y;
    for (Vector2 local : {Vector2(0, 0), Vector2(0.3f * w, -0.2f * h), Vector2(-0.45f * w, 0.45f * h)}) {
        SCOPED_TRACE(testing::Message() << local.x << "," << local.y);
        engine::Transform* pane = left->transform();
        const Vector3 from = pane->TransformPoint({local.x, local.y, 0});
        engine::RaycastHit hit;
        // The ray starts in the pane's own plane and runs 0.3 along its forward, with the mask
        // keeping other layers out. A miss ends the test, as hit would hold nothing to compare.
        ASSERT_TRUE(engine::Physics::Raycast(from, pane->forward(), hit, 0.3f, engine::LayerMask::Bit(game::Layer::GlassDirt),
                                             engine::QueryTriggerInteraction::Collide));
        EXPECT_EQ(hit.collider, left->dirtMeshCollider.get());
        // The pane's middle is 0.5, 0.5 in the texture. The second point gives 0.8, 0.3 and the
        // third 0.05, 0.95, which would expose swapped or mirrored axes.
        EXPECT_NEAR(hit.textureCoord.x, local.x / w + 0.5f, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, local.y / h + 0.5f, 1e-4f);
    }
}

}  // namespace

// Virtual cameras, the brain that shows the live one and blends, and pipeline extensions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraExtension.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.125f;

// Records the stages it is called for, and while its camera is live puts its layers on the real camera.
class LayerMaskExtension : public VirtualCameraExtension {
public:
    CameraBrain* brain = nullptr;
    uint32_t layers = 0;
    std::vector<Stage> stages;
    void PostPipelineStageCallback(VirtualCamera* vcam, Stage stage, CameraState&, float) override {
        stages.push_back(stage);
        if (brain && brain->IsLive(vcam) && brain->OutputCamera()) brain->OutputCamera()->SetCullingMask(layers);
    }
};

// Lifts the camera after the body stage, as a collision or height rule would.
class LiftExtension : public VirtualCameraExtension {
public:
    void PostPipelineStageCallback(VirtualCamera*, Stage stage, CameraState& state, float) override {
        if (stage == Stage::Body) state.position.y += 1.0f;
    }
};

class BrainFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        brain = cam->AddComponent<CameraBrain>();
    }
    VirtualCamera* MakeVcam(const std::string& name, Vector3 position, int priority) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        return v;
    }
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    HeadlessRunner runner{kFrame};
};

}  // namespace

TEST_F(BrainFixture, HighestPriorityIsLiveAndDrivesTheCamera) {
    VirtualCamera* low = MakeVcam("Low", {0, 1, -5}, 5);
    VirtualCamera* high = MakeVcam("High", {3, 2, -4}, 20);
    high->SetFieldOfView(40);
    runner.RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_TRUE(brain->IsLive(high));
    EXPECT_FALSE(brain->IsLive(low));
    EXPECT_FALSE(brain->IsBlending());  // the first view cuts in
    EXPECT_EQ(camera->transform()->position(), Vector3(3, 2, -4));
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);

    // Equal priority: the one enabled last wins.
    VirtualCamera* tie = MakeVcam("Tie", {0, 0, 0}, 20);
    runner.RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), tie);
    tie->gameObject()->SetActive(false);
    high->SetEnabled(false);
    runner.RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    low->SetPriority(-1);
    runner.RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);  // alone, any priority is live
}

TEST_F(BrainFixture, ChangingTheLiveCameraBlendsOverHalfASecond) {
    VirtualCamera* a = MakeVcam("A", {0, 0, 0}, 10);
    a->SetFieldOfView(60);
    runner.RunFrames(2);
    VirtualCamera* b = MakeVcam("B", {4, 0, 0}, 11);
    b->SetFieldOfView(40);
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> switches;
    brain->cameraActivatedEvent.Add([&](VirtualCamera* in, VirtualCamera* out) { switches.emplace_back(in, out); });
    runner.RunFrames(1);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].first, b);
    EXPECT_EQ(switches[0].second, a);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_TRUE(brain->IsLive(a));
    EXPECT_TRUE(brain->IsLive(b));
    EXPECT_EQ(camera->transform()->position(), Vector3(0, 0, 0));  // the blend starts from A
    runner.RunFrames(2);  // 0.25 s of 0.5: halfway, and an in-out ease is at half there
    EXPECT_NEAR(camera->transform()->position().x, 2.0f, 1e-4);
    EXPECT_NEAR(camera->fieldOfView(), 50.0f, 1e-3);
    runner.RunFrames(1);
    EXPECT_GT(camera->transform()->position().x, 2.0f);
    runner.RunFrames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FALSE(brain->IsLive(a));
    EXPECT_EQ(camera->transform()->position(), Vector3(4, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);

    // The old camera may vanish mid blend; the view carries on from where it was.
    b->SetPriority(0);
    runner.RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    Destroy(b->gameObject());
    runner.RunFrames(1);
    EXPECT_GT(camera->transform()->position().x, 3.0f);
    runner.RunFrames(4);
    EXPECT_EQ(camera->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(BrainFixture, LookAtAimsTheViewAndTheVirtualCameraItself) {
    GameObject* tank = GameObject::Create("Tank");
    tank->transform()->SetPosition({0, 0, 5});
    VirtualCamera* v = MakeVcam("Orbit", {0, 5, 0}, 10);
    v->SetLookAt(tank->transform());
    runner.RunFrames(1);
    const Vector3 toTank = (Vector3(0, 0, 5) - Vector3(0, 5, 0)).normalized();
    EXPECT_NEAR(Vector3::Dot(camera->transform()->forward(), toTank), 1.0f, 1e-5);
    EXPECT_NEAR(Vector3::Dot(v->transform()->forward(), toTank), 1.0f, 1e-5);
    EXPECT_TRUE(brain->currentState().hasLookAt);

    // Following a target keeps the offset; the target going away leaves the last pose.
    GameObject* fish = GameObject::Create("Fish");
    fish->transform()->SetPosition({1, 1, 1});
    v->SetFollow(fish->transform());
    v->SetFollowOffset({0, 0, -2});
    runner.RunFrames(1);
    EXPECT_EQ(camera->transform()->position(), Vector3(1, 1, -1));
    Destroy(fish);
    Destroy(tank);
    runner.RunFrames(2);
    EXPECT_EQ(camera->transform()->position(), Vector3(1, 1, -1));
}

TEST_F(BrainFixture, ExtensionsRunAfterEveryStageOfTheCamerasShown) {
    VirtualCamera* room = MakeVcam("Room", {0, 0, -5}, 10);
    VirtualCamera* closeUp = MakeVcam("CloseUp", {0, 0, -1}, 1);
    auto* roomMask = room->gameObject()->AddComponent<LayerMaskExtension>();
    roomMask->brain = brain;
    roomMask->layers = LayerMask::GetMask({"Default"}) | LayerMask::Bit(8);
    auto* closeMask = closeUp->gameObject()->AddComponent<LayerMaskExtension>();
    closeMask->brain = brain;
    closeMask->layers = LayerMask::GetMask({"Default"});
    room->gameObject()->AddComponent<LiftExtension>();

    runner.RunFrames(1);
    using S = CameraStage;
    EXPECT_EQ(roomMask->stages, (std::vector<S>{S::Body, S::Aim, S::Noise, S::Finalize}));
    EXPECT_TRUE(closeMask->stages.empty());  // standing by: not run
    EXPECT_EQ(camera->cullingMask(), roomMask->layers);
    EXPECT_EQ(camera->transform()->position(), Vector3(0, 1, -5));  // the lift took effect

    closeUp->SetPriority(50);
    runner.RunFrames(1);
    EXPECT_EQ(camera->cullingMask(), closeMask->layers);  // the incoming view runs last
    runner.RunFrames(6);
    const size_t roomCalls = roomMask->stages.size();
    runner.RunFrames(2);
    EXPECT_EQ(roomMask->stages.size(), roomCalls);  // no longer shown after the blend
    EXPECT_EQ(camera->cullingMask(), closeMask->layers);
    // A disabled extension is skipped.
    closeMask->SetEnabled(false);
    const size_t closeCalls = closeMask->stages.size();
    runner.RunFrames(1);
    EXPECT_EQ(closeMask->stages.size(), closeCalls);
}

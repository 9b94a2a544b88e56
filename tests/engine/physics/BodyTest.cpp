// Rigid bodies: falling, resting, drag, forces, kinematic bodies, joining and leaving the world.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using namespace engine;
using namespace physics_test;

// The body keeps its default settings, and the tests rely on those making it dynamic and subject
// to gravity. Callers fetch it with GetComponent when they need it.
GameObject* DynamicBox(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1}) {
    GameObject* go = Box(name, position, size);
    go->AddComponent<Rigidbody>();
    return go;
}

TEST(PhysicsBody, DroppedBoxComesToRestOnTheFloor) {
    Floor();
    GameObject* box = DynamicBox("Rock", {0, 3, 0});
    auto* rb = box->GetComponent<Rigidbody>();
    // Five steps of 0.02 s are 0.1 s of falling, about 0.98 m/s, which clears the 0.5 limit below.
    RunFrames(5);
    EXPECT_LT(box->transform()->position().y, 3.0f);  // the transform follows the simulation
    EXPECT_GT(rb->speed(), 0.5f);

    // The frame loop at 60 Hz: steps of 0.02 s of game time interleave with the frames.
    const int frames = HeadlessRunner(1.0f / 60).RunUntil([&] { return rb->IsSleeping(); }, 60 * 10);
    // A negative result means the condition was not met within the 600 frames, or 10 s. ASSERT
    // ends the test there, because the resting checks below mean nothing for a moving box.
    ASSERT_GE(frames, 0) << "the box never fell asleep";
    EXPECT_LT(rb->speed(), 0.01f);
    // The floor's top is at y = 0 and the box is 1 high, so its centre rests at 0.5.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(Quaternion::Angle(box->transform()->rotation(), Quaternion::identity()), 1.0f);
}

TEST(PhysicsBody, DragLimitsTheFallingSpeed) {
    // Each step v' = (v + g dt) / (1 + dt d): after n steps v = (g / d)(1 - (1 + dt d)^-n).
    struct Case {
        float drag;
        float speedAfterTwoSeconds;
    };
    const Case cases[] = {
        {0, 19.62f},   // free fall: g t
        {2, 4.808f},   // 4.905 × (1 - 1.04^-100)
        {14, 0.7007f}, // g / d: the terminal speed an item sinking through water settles at
    };
    for (Case c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag);
        // The world is shared by the cases, so without a reset earlier flakes would still be in
        // it.
        Runtime::Get().Reset();
        GameObject* go = GameObject::Create("Flake");
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetDrag(c.drag);
        go->AddComponent<SphereCollider>(0.1f);
        RunFrames(100);
        // The tolerance is 0.5% of the expected speed, about 0.098 for the first case and 0.0035
        // for the last. Speed has no sign, so the direction is checked separately.
        EXPECT_NEAR(rb->speed(), c.speedAfterTwoSeconds, c.speedAfterTwoSeconds * 0.005f);
        EXPECT_LT(rb->velocity().y, 0);
    }
}

TEST(PhysicsBody, ForceModes) {
    struct Case {
        ForceMode mode;
        Vector3 push;
        float expectedVy;  // after one step, mass 2, no gravity
    };
    // Impulse divides by the mass, 1 / 2 = 0.5, and VelocityChange applies the push as it is. The
    // other two are scaled by the step time as well, and Force also by the mass.
    const Case cases[] = {
        {ForceMode::Impulse, {0, 1, 0}, 0.5f},
        {ForceMode::VelocityChange, {0, 1, 0}, 1.0f},
        {ForceMode::Force, {0, 10, 0}, 0.1f},       // 10 / 2 × 0.02
        {ForceMode::Acceleration, {0, 10, 0}, 0.2f},  // 10 × 0.02
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
        Runtime::Get().Reset();
        GameObject* go = GameObject::Create("Ball");
        go->AddComponent<SphereCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(2);
        // Gravity would add about -0.196 to the vertical speed in each step and swamp the expected
        // values.
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        rb->AddForce(c.push, c.mode);
        // Stepping the world directly gives exactly one step of a known length, without going
        // through the frame loop.
        PhysicsWorld::Get().Step(0.02f);
        EXPECT_NEAR(rb->velocity().y, c.expectedVy, 1e-4f);
        // A force lasts one step only.
        PhysicsWorld::Get().Step(0.02f);
        // Had the push been kept, the Force case would read 0.2 here instead of 0.1.
        EXPECT_NEAR(rb->velocity().y, c.expectedVy, 1e-4f);
    }
}

TEST(PhysicsBody, DeadFishGetsABodyAndDriftsUp) {
    // A fish is only a trigger box until it dies; then a body is added and it floats up.
    GameObject* fish = Trigger("Fish", {0, 1, 0}, {0.2f, 0.1f, 0.3f});
    auto* rb = fish->AddComponent<Rigidbody>();
    rb->SetIsKinematic(false);
    rb->SetUseGravity(false);
    // With gravity off, this impulse is the one thing that lifts the fish. It is applied while the
    // collider is still a trigger and has to survive the switch to solid.
    rb->AddForce({0, 0.1f, 0}, ForceMode::Impulse);
    fish->GetComponent<BoxCollider>()->SetIsTrigger(false);
    RunFrames(50);
    EXPECT_GT(fish->transform()->position().y, 1.05f);
    // The collider is now part of the body: a ray finds the body through it.
    RaycastHit hit;
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, rb);
    // The ray comes from above and meets the top face, half the box height of 0.1 above the
    // centre.
    EXPECT_NEAR(hit.point.y, fish->transform()->position().y + 0.05f, 1e-3f);
}

TEST(PhysicsBody, KinematicBodyFollowsItsTransformAndPushes) {
    Floor();
    GameObject* paddle = Box("Paddle", {-3, 0.5f, 0}, {1, 1, 1});
    auto* rb = paddle->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 0.5f, 0});
    ball->AddComponent<SphereCollider>(0.5f);
    ball->AddComponent<Rigidbody>();

    // A body under gravity would drop about 0.8 m in these 0.4 s.
    RunFrames(20);
    EXPECT_NEAR(rb->position().x, -3, 1e-5f);  // no gravity on a kinematic body
    EXPECT_NEAR(rb->position().y, 0.5f, 1e-5f);
    // Each position is computed from the start rather than added up, so rounding errors do not
    // build up: the last is -3 + 0.05 × 60 = 0. One frame per move gives the paddle a speed of 2.5
    // m/s. With half a paddle and the ball's radius between the centres, the ball must end near x
    // = 1, and 0.9 allows for slight overlap.
    for (int i = 0; i < 60; ++i) {
        paddle->transform()->SetPosition({-3 + 0.05f * static_cast<float>(i + 1), 0.5f, 0});
        RunFrames(1);
        EXPECT_NEAR(rb->position().x, paddle->transform()->position().x, 1e-5f);
    }
    // The paddle swept to x = 0 through the ball's place; the ball was pushed ahead of it.
    EXPECT_GT(ball->transform()->position().x, 0.9f);
    EXPECT_NEAR(paddle->transform()->position().x, 0, 1e-5f);
}

TEST(PhysicsBody, TeleportingADynamicBodyThroughItsTransform) {
    GameObject* go = DynamicBox("Rock", {0, 10, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    RunFrames(10);
    const float fallSpeed = rb->speed();
    // The body already falls at about 2 m/s, so it drops some 0.04 m in the frame after the move,
    // inside the 0.1 allowed below.
    go->transform()->SetPosition({4, 20, 0});
    RunFrames(1);
    EXPECT_NEAR(go->transform()->position().x, 4, 1e-4f);
    EXPECT_NEAR(go->transform()->position().y, 20, 0.1f);
    EXPECT_GT(rb->speed(), fallSpeed);  // velocity kept, still accelerating
}

TEST(PhysicsBody, KinematicToggleStopsAndRestartsTheBody) {
    GameObject* go = DynamicBox("Rock", {0, 10, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    RunFrames(10);
    rb->SetIsKinematic(true);
    // Checked before another frame runs: the switch itself must clear the velocity.
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    const float heldAt = go->transform()->position().y;
    RunFrames(20);
    EXPECT_FLOAT_EQ(go->transform()->position().y, heldAt);
    rb->SetIsKinematic(false);
    RunFrames(10);
    // Starting again from rest, 0.2 s of falling covers about 0.2 m, twice what is required.
    EXPECT_LT(go->transform()->position().y, heldAt - 0.1f);
}

TEST(PhysicsBody, SleepAndWake) {
    GameObject* go = DynamicBox("Rock", {0, 10, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    // Nothing supports the box, so it can stay at 10 only if a sleeping body is left out of
    // gravity.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    RunFrames(10);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 10);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    RunFrames(10);
    EXPECT_LT(go->transform()->position().y, 10);
}

TEST(PhysicsBody, RemovingTheGroundWakesWhatRestedOnIt) {
    GameObject* shelf = Box("Shelf", {0, 0, 0}, {2, 0.2f, 2});
    // The floor is lowered out of the shelf's way, to catch the rock later.
    Floor()->transform()->SetPosition({0, -3.5f, 0});  // top at y = -3
    // The shelf's top is at 0.1, so a centre at 0.6 puts the rock in touch with it from the start.
    GameObject* rock = DynamicBox("Rock", {0, 0.6f, 0});
    auto* rb = rock->GetComponent<Rigidbody>();
    // The rock must be asleep first, or its later fall would not show that losing the shelf wakes
    // it.
    ASSERT_GE(HeadlessRunner(0.02f).RunUntil([&] { return rb->IsSleeping(); }, 500), 0);
    shelf->SetActive(false);
    // The drop of 3.1 m takes about 0.8 s, which leaves more than a second of these 2 s for
    // settling.
    RunFrames(100);
    EXPECT_NEAR(rock->transform()->position().y, -2.5f, 0.05f);
}

TEST(PhysicsBody, FrozenRotationIgnoresTorque) {
    GameObject* go = DynamicBox("Rock", {0, 0, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetFreezeRotation(true);
    rb->AddTorque({0, 5, 0}, ForceMode::Impulse);
    RunFrames(5);
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
    EXPECT_EQ(go->transform()->rotation(), Quaternion::identity());
    // The same torque now has to turn the box, which shows that the freeze was what blocked it
    // before.
    rb->SetFreezeRotation(false);
    rb->AddTorque({0, 5, 0}, ForceMode::Impulse);
    RunFrames(5);
    EXPECT_GT(rb->angularVelocity().y, 0.1f);
}

TEST(PhysicsBody, BodyWithChildColliderRestsOnIt) {
    Floor();
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({0, 2, 0});
    GameObject* model = GameObject::Create("Model", holder->transform());
    // Raised by half its height, the box has its bottom level with the holder's origin, so the
    // holder should come down to y = 0.
    model->transform()->SetLocalPosition({0, 0.5f, 0});
    model->AddComponent<BoxCollider>();
    auto* rb = holder->AddComponent<Rigidbody>();  // added after the collider, which then joins it
    ASSERT_GE(HeadlessRunner(0.02f).RunUntil([&] { return rb->IsSleeping(); }, 1000), 0);
    // The child's box bottom sits on the floor: model centre at 0.5, holder at 0.
    EXPECT_NEAR(holder->transform()->position().y, 0.0f, 0.02f);
    EXPECT_NEAR(model->transform()->position().y, 0.5f, 0.02f);
}

TEST(PhysicsBody, DisablingTheBodyLeavesItsCollidersStatic) {
    GameObject* go = DynamicBox("Rock", {0, 5, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    // Disabling the body must not take the collider away: the ray still hits it, but finds no body
    // behind it.
    rb->SetEnabled(false);
    RunFrames(20);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(go->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // Enabling has to take the collider back into the body, or the box would not fall again.
    rb->SetEnabled(true);
    RunFrames(20);
    EXPECT_LT(go->transform()->position().y, 5);
}

TEST(PhysicsBody, DestroyedObjectsLeaveTheWorld) {
    GameObject* go = DynamicBox("Rock", {0, 5, 0});
    Box("Wall", {3, 0, 0}, {1, 1, 1});
    PhysicsWorld& world = PhysicsWorld::Get();
    // Exact counts need a world that is empty when the test starts. The wall has no body, so it
    // adds to the colliders alone.
    EXPECT_EQ(world.colliderCount(), 2);
    EXPECT_EQ(world.bodyCount(), 1);
    Destroy(go);
    // A frame runs before the counts are read, so the test does not require Destroy to take effect
    // at once.
    RunFrames(1);
    EXPECT_EQ(world.colliderCount(), 1);
    EXPECT_EQ(world.bodyCount(), 0);
}

}  // namespace

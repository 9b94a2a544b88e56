// Ray and overlap queries: hit geometry, texture coordinates, masks, triggers.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using namespace engine;
using namespace physics_test;

// The layer has no name to pass to LayerMask::GetMask, so the tests build its mask with
// LayerMask::Bit(kItems).
constexpr int kItems = 8;  // a layer of the test's own, unnamed

// Compares axis by axis, so tol bounds each component and not the length of the difference. The
// EXPECT checks let the calling test carry on after a mismatch, and a failure is reported at these
// lines; a SCOPED_TRACE in the caller tells which case it came from.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// A unit quad in its local xy plane, uv = xy, facing -z (towards a viewer in front of it).
// Triangle 0 is the upper-left half (v > u), triangle 1 the lower-right half.
PhysicsMesh Quad() {
    // The winding decides the front. For corners 0, 3, 2 the edges (0,1,0) and (1,1,0) have the
    // cross product (0,0,-1), and 0, 2, 1 gives the same direction; swapping two indices of a
    // triangle would turn it round. Both triangles share the diagonal u = v, so a test that
    // expects a certain triangle should aim off that line or count on the tie being settled.
    return PhysicsMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 3, 2, 0, 2, 1},
                       {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

// A point on the quad and the triangle it must fall in. The two have to agree with Quad(): v > u
// means 0, v < u means 1.
struct UvCase {
    float u, v;
    int triangle;
};

// Checks a whole RaycastHit on a triangle mesh: the test picks a uv, works out the world point it
// lands on, shoots at that point and expects the same uv back.
TEST(PhysicsRaycast, TexturedQuadGivesTheInterpolatedUvAndTriangle) {
    GameObject* go = GameObject::Create("Pane");
    // Moved and stretched, so the UVs must come out of the scaled, placed triangles.
    go->transform()->SetPosition({1, 0, 3});
    go->transform()->SetLocalScale({2, 3, 1});
    auto* mc = go->AddComponent<MeshCollider>(std::make_shared<const PhysicsMesh>(Quad()));

    for (UvCase c : {UvCase{0.25f, 0.6f, 0}, UvCase{0.8f, 0.1f, 1}, UvCase{0.1f, 0.9f, 0}}) {
        SCOPED_TRACE(testing::Message() << "uv " << c.u << "," << c.v);
        // Local (u, v, 0) is scaled by (2, 3, 1) and then moved by (1, 0, 3). For uv 0.25, 0.6
        // that is (1.5, 1.8, 3).
        const Vector3 target(1 + 2 * c.u, 3 * c.v, 3);
        RaycastHit hit;
        // Starting 8 units in front along z makes the expected distance 8 for each case, whatever
        // the uv.
        ASSERT_TRUE(Physics::Raycast(target - Vector3(0, 0, 8), Vector3::forward(), hit));
        EXPECT_EQ(hit.collider, mc);
        // With no Rigidbody above the collider, the hit names the collider's own transform; with
        // one, it names the body's (see HitOnAChildColliderNamesTheBodyTransform).
        EXPECT_EQ(hit.transform, go->transform());
        EXPECT_EQ(hit.rigidbody, nullptr);
        EXPECT_EQ(hit.triangleIndex, c.triangle);
        EXPECT_NEAR(hit.textureCoord.x, c.u, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, c.v, 1e-4f);
        EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
        ExpectNear(hit.point, target, 1e-4f);
        ExpectNear(hit.normal, {0, 0, -1}, 1e-5f);
        // The weights of the triangle's three corners add up to 1 for a point in its plane.
        const Vector3 b = hit.barycentricCoordinate;
        EXPECT_NEAR(b.x + b.y + b.z, 1.0f, 1e-5f);
    }
}

TEST(PhysicsRaycast, QuadBackFaceIsSkippedUnlessAsked) {
    GameObject* go = GameObject::Create("Pane");
    go->AddComponent<MeshCollider>(std::make_shared<const PhysicsMesh>(Quad()));
    const Vector3 behind(0.3f, 0.6f, 5), towardsPane(0, 0, -1);
    // The pane is 5 units away and the limit is 10, so the miss comes from the facing and not from
    // the range.
    EXPECT_FALSE(Physics::Raycast(behind, towardsPane, 10));

    // A global switch, not an argument of the query: the same ray that just missed now hits.
    Physics::SetQueriesHitBackfaces(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(behind, towardsPane, hit, 10));
    ExpectNear(hit.normal, {0, 0, 1}, 1e-5f);  // turned to face the ray
    // The uv belongs to the point on the surface, so it reads the same from either side; only the
    // normal is flipped.
    EXPECT_NEAR(hit.textureCoord.x, 0.3f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.6f, 1e-4f);
}

// A negative scale on one axis reverses the winding of the placed triangles: corners 0, 3, 2
// become (0,0), (0,1), (-1,1), whose cross product points to +z. The front must still be the -z
// side, so the collider has to make up for the mirroring.
TEST(PhysicsRaycast, MirroredMeshKeepsItsFrontFaceOutside) {
    GameObject* go = GameObject::Create("Pane");
    go->transform()->SetLocalScale({-1, 1, 1});  // the quad now spans x in [-1, 0]
    go->AddComponent<MeshCollider>(std::make_shared<const PhysicsMesh>(Quad()));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-0.25f, 0.5f, -4}, Vector3::forward(), hit));
    ExpectNear(hit.normal, {0, 0, -1}, 1e-5f);
    // World x is -u under this scale, so x = -0.25 gives u = 0.25.
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    // The other side must still count as the back. Without this check, a mesh that was hit from
    // both sides would pass.
    EXPECT_FALSE(Physics::Raycast({-0.25f, 0.5f, 4}, Vector3::back(), 10));
}

TEST(PhysicsRaycast, RotatedScaledBoxWithCenter) {
    GameObject* go = GameObject::Create("Rock");
    go->transform()->SetPosition({5, 1, 0});
    go->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    go->transform()->SetLocalScale({2, 1, 1});
    // The arguments are the size and then the local centre. The object's y of 1 plus the offset of
    // 0.5 puts the box's middle at y 1.5.
    go->AddComponent<BoxCollider>(Vector3(1, 2, 1), Vector3(0, 0.5f, 0));
    // World half sizes: 1 along the box's right, 1 up, 0.5 along its forward; the box spans y 0.5 .. 2.5.
    // A ray along +x through the middle meets the forward face first, 0.5 / sin 45° before the centre.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, 2, 0}, Vector3::right(), hit));
    EXPECT_NEAR(hit.point.x, 5 - 0.5f * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(hit.distance, 15 - 0.5f * std::sqrt(2.0f), 1e-3f);
    // The 45° turn takes forward to about (0.707, 0, 0.707), so the side that meets a ray coming
    // from -x is the one whose normal is minus forward.
    ExpectNear(hit.normal, -(go->transform()->forward()), 1e-3f);
    // This ray and the next pass 0.1 above and 0.1 below the box. If the centre offset were
    // ignored the box would span y 0 to 2, and the lower ray would hit.
    EXPECT_FALSE(Physics::Raycast({-10, 2.6f, 0}, Vector3::right()));
    EXPECT_FALSE(Physics::Raycast({-10, 0.4f, 0}, Vector3::right()));

    // From above the top face is 1 unit over the shifted centre.
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

// The ray starts in the middle of one box and must pass out through its wall without reporting it,
// reaching the top of the lower box at y -4.5.
TEST(PhysicsRaycast, RayStartingInsideAShapeDoesNotHitIt) {
    Box("Rock", {0, 0, 0}, {2, 2, 2});
    GameObject* below = Box("Floor", {0, -5, 0}, {4, 1, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::down(), hit, 20));
    EXPECT_EQ(hit.collider->gameObject(), below);
}

TEST(PhysicsRaycast, MaxDistanceAndDegenerateRays) {
    Box("Wall", {0, 0, 10}, {4, 4, 1});
    // The wall is 1 thick around z = 10, so its near face is at 9.5: a limit of 9.6 just reaches
    // it and 9.4 falls just short.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 9.6f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 9.4f));
    // A direction of zero length cannot be normalised; the query has to answer with a miss. A
    // maximum distance of zero is a miss too.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), 100));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 0));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::back()));
    // Direction need not be unit length; distance is in world units either way.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, hit));
    // Measured in world units this is 9.5; counted in multiples of the direction it would be about
    // 1.36.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

// Three boxes stand in one line, at z 2, 4 and 6, each on its own layer, so the mask alone decides
// which one the ray meets first. "Hidden" stands before "Far", which is why a mask with both of
// their layers yields "Hidden".
TEST(PhysicsRaycast, LayerMaskSelectsLayers) {
    Box("Near", {0, 0, 2}, {1, 1, 1}, kItems);
    Box("Far", {0, 0, 6}, {1, 1, 1}, Layer::Default);
    Box("Hidden", {0, 0, 4}, {1, 1, 1}, Layer::IgnoreRaycast);
    struct Case {
        uint32_t mask;
        const char* expected;  // nullptr: no hit
    };
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, "Near"},
        {LayerMask::GetMask({"Default"}), "Far"},
        {LayerMask::Bit(kItems), "Near"},
        {LayerMask::GetMask({"Ignore Raycast", "Default"}), "Hidden"},
        {LayerMask::GetMask({"Water", "UI"}), nullptr},
        {LayerMask::Nothing, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask);
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, -5}, Vector3::forward(), hit, 100, c.mask);
        // Stops the test on a mismatch, so the name check below never compares a string with a
        // null pointer.
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider->name(), c.expected);
        }
    }
}

// A layer change needs no frame and no SyncTransforms before the next query sees it, unlike a
// move, which waits for a sync.
TEST(PhysicsRaycast, LayerIsReadAtQueryTime) {
    GameObject* go = Box("Rock", {0, 0, 3}, {1, 1, 1}, Layer::Default);
    const uint32_t items = LayerMask::Bit(kItems);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 10, items));
    go->SetLayer(kItems);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 10, items));
}

TEST(PhysicsRaycast, ABodyWhoseOnlyColliderTurnsSolidIsHitAtOnce) {
    // While its collider is a trigger the body has nothing of its own to hit; the next query of the
    // same frame sees the solid collider as part of the body.
    GameObject* fish = Trigger("Fish", {0, 0, 3}, {1, 1, 1});
    auto* rb = fish->AddComponent<Rigidbody>();
    // Kinematic, so that gravity does not pull the body out of the ray's path while the frame
    // runs.
    rb->SetIsKinematic(true);
    // Lets a physics step pass while the body has just its trigger, so the switch below is made on
    // a body already in the running world.
    RunFrames(1);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 10, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    fish->GetComponent<BoxCollider>()->SetIsTrigger(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 10, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    // The collider must come back as part of the body and not as a loose static shape.
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

// The volume stands before the glass, so the name of the hit shows whether triggers counted. An
// explicit Ignore or Collide beats the global flag, and UseGlobal follows it.
TEST(PhysicsRaycast, TriggersAreHitByDefaultAndSkippedWhenAsked) {
    Trigger("Volume", {0, 0, 3}, {2, 2, 1});
    Box("Glass", {0, 0, 6}, {2, 2, 0.1f});
    struct Case {
        bool global;
        QueryTriggerInteraction q;
        const char* expected;
    };
    const Case cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, "Volume"},
        {true, QueryTriggerInteraction::Ignore, "Glass"},
        {true, QueryTriggerInteraction::Collide, "Volume"},
        {false, QueryTriggerInteraction::UseGlobal, "Glass"},
        {false, QueryTriggerInteraction::Collide, "Volume"},
    };
    // Checks the default before the loop starts to change the flag.
    EXPECT_TRUE(Physics::queriesHitTriggers());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "global " << c.global << " q " << static_cast<int>(c.q));
        Physics::SetQueriesHitTriggers(c.global);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 20, Physics::AllLayers, c.q));
        EXPECT_EQ(hit.collider->name(), c.expected);
    }
}

TEST(PhysicsRaycast, RayFromInsideATriggerVolumeSeesWhatIsBeyondIt) {
    // A fish inside its tank's trigger volume probes towards the glass.
    Trigger("Tank volume", {0, 0, 0}, {4, 2, 2});
    Box("Glass", {2.05f, 0, 0}, {0.1f, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 0, 0}, Vector3::right(), hit, 5));
    // The volume's far side and the glass's near side both lie at x = 2, so the distance is 1 for
    // either; the name is what tells them apart.
    EXPECT_EQ(hit.collider->name(), "Glass");
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

// The colliders are created out of order, so the nearest-first result must come from sorting by
// distance.
TEST(PhysicsRaycast, RaycastAllGivesEachColliderOnceNearestFirst) {
    Box("C", {0, 0, 9}, {1, 1, 1});
    Box("A", {0, 0, 3}, {1, 1, 1});
    Box("B", {0, 0, 6}, {1, 1, 1});
    GameObject* pane = GameObject::Create("Pane");
    pane->transform()->SetPosition({-0.5f, -0.5f, 4.5f});
    pane->AddComponent<MeshCollider>(std::make_shared<const PhysicsMesh>(Quad()));
    auto hits = Physics::RaycastAll({0, 0, 0}, Vector3::forward());
    ASSERT_EQ(hits.size(), 4u);
    const char* order[] = {"A", "Pane", "B", "C"};
    const float distances[] = {2.5f, 4.5f, 5.5f, 8.5f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].collider->name(), order[i]);
        EXPECT_NEAR(hits[i].distance, distances[i], 1e-3f);
    }
    // The ray crosses the pane at uv 0.5, 0.5, on the diagonal shared by both triangles. The pane
    // must still give one hit, and the tie goes to triangle 0.
    EXPECT_EQ(hits[1].triangleIndex, 0);
    // A limit of 5 keeps A at 2.5 and the pane at 4.5, and drops B at 5.5.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 5).size(), 2u);
}

TEST(PhysicsRaycast, HitOnAChildColliderNamesTheBodyTransform) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({0, 0, 5});
    auto* rb = holder->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    // The collider sits on a child, one unit above the body's origin, so its transform and the
    // body's differ and the checks can tell which one is reported.
    GameObject* model = GameObject::Create("Model", holder->transform());
    model->transform()->SetLocalPosition({0, 1, 0});
    auto* box = model->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, holder->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(box->attachedRigidbody(), rb);
}

TEST(PhysicsRaycast, ReparentingMovesAColliderIntoAndOutOfABody) {
    GameObject* holder = GameObject::Create("Holder");
    auto* rb = holder->AddComponent<Rigidbody>();
    // Kinematic, so the holder and the rock under it do not fall during the frames run below.
    rb->SetIsKinematic(true);
    GameObject* rock = Box("Rock", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    rock->transform()->SetParent(holder->transform());
    // The frame gives the physics world the chance to take up the new parent before the query; the
    // same goes for the frame after the rock is detached.
    RunFrames(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, holder->transform());
    rock->transform()->SetParent(nullptr);
    RunFrames(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Once detached, the rock is a static collider again and the hit falls back to its own
    // transform.
    EXPECT_EQ(hit.transform, rock->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST(PhysicsRaycast, MovedStaticColliderIsSeenAfterSync) {
    GameObject* go = Box("Rock", {0, 0, 3}, {1, 1, 1});
    go->transform()->SetPosition({0, 0, 8});
    // Brings the new pose into the physics world at once, without running a frame. The near face
    // is then at 8 - 0.5 = 7.5.
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // A scale change rebuilds the shape.
    go->transform()->SetLocalScale({1, 1, 3});
    // Needed again because a query has already run in this frame, and later queries in the frame
    // do not pick up changes by themselves. With z scaled by 3 the half depth is 1.5, so the face
    // moves to 6.5.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

TEST(PhysicsRaycast, QueriesInALaterFrameSeeMovesWithoutAStep) {
    GameObject* go = Box("Rock", {0, 0, 3}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    go->transform()->SetPosition({0, 0, 5});
    // Same frame: the query still sees the pose it synced at the frame's first query.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    // This is the old place, 3 - 0.5; the new one would give 4.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // A short frame runs no physics step, but the first query of the new frame syncs.
    HeadlessRunner(0.005f).RunFrames(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// Both ways of switching a collider off, on the component and on its object, must show in the next
// query without a frame or a sync between.
TEST(PhysicsRaycast, DisabledColliderIsNotHit) {
    GameObject* go = Box("Rock", {0, 0, 3}, {1, 1, 1});
    auto* box = go->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    EXPECT_FALSE(box->isInWorld());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward()));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward()));
    go->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward()));
}

TEST(PhysicsShapes, SphereAndCapsuleSurfaces) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 0, 5});
    ball->transform()->SetLocalScale({1, 3, 1});  // the largest axis sets the radius
    ball->AddComponent<SphereCollider>(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    // The radius is 0.5 × 3 = 1.5 in all directions, so the uneven scale gives a larger ball and
    // not an ellipsoid: 5 - 1.5 = 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    // Off-centre: the sphere's surface, not its margin-padded hull.
    ASSERT_TRUE(Physics::Raycast({0.6f, 0.8f, 0}, Vector3::forward(), hit));
    // (0.6, 0.8) lies exactly 1 from the ball's axis, so the surface is sqrt(1.5² - 1²), about
    // 1.118, before the centre.
    EXPECT_NEAR(hit.point.z, 5 - std::sqrt(2.25f - 1.0f), 1e-4f);
    ExpectNear(hit.normal, (hit.point - Vector3(0, 0, 5)) / 1.5f, 1e-4f);

    GameObject* pill = GameObject::Create("Pill");
    pill->transform()->SetPosition({10, 0, 0});
    // The length of 2 includes both round caps. With radius 0.25 the straight part runs from x
    // 9.25 to 10.75, which gives the cap centres used in the cases below.
    pill->AddComponent<CapsuleCollider>(0.25f, 2.0f, 0);  // along x: spans 9 .. 11
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right(), hit));
    EXPECT_NEAR(hit.point.x, 9.0f, 1e-4f);
    ExpectNear(hit.normal, {-1, 0, 0}, 1e-5f);
    // Passes 0.3 above the axis, just outside the radius of 0.25.
    EXPECT_FALSE(Physics::Raycast({10, 0.3f, -5}, Vector3::forward()));
    struct Case {
        float x, y, z;  // where a ray along +z at (x, y) meets the capsule
    };
    // The expected z is negative because the rays come from z = -5 and meet the near side. On a
    // cap the offset along x counts as well: at x 10.9, y 0.1 the sum is 0.15² + 0.1² = 0.0325,
    // and 0.25² - 0.0325 = 0.03.
    const Case cases[] = {
        {10.5f, 0.2f, -0.15f},                     // the side: sqrt(0.25² - 0.2²)
        {10.9f, 0.1f, -std::sqrt(0.03f)},          // the cap around x = 10.75
        {9.2f, 0.0f, -std::sqrt(0.0625f - 0.0025f)},  // the other cap around x = 9.25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        ASSERT_TRUE(Physics::Raycast({c.x, c.y, -5}, Vector3::forward(), hit));
        EXPECT_NEAR(hit.point.z, c.z, 1e-4f);
    }
}

TEST(PhysicsShapes, ConvexMeshHasNoTriangleButAHullSurface) {
    GameObject* go = GameObject::Create("Rock");
    // A unit cube as a mesh.
    PhysicsMesh cube({{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                      {-.5f, -.5f, .5f}, {.5f, -.5f, .5f}, {.5f, .5f, .5f}, {-.5f, .5f, .5f}},
                     {0, 3, 2, 0, 2, 1, 4, 5, 6, 4, 6, 7});
    // The flag asks for a convex hull. The triangles listed cover just the two z faces, so the ray
    // from above can hit the top only because the hull closes the shape around the corners.
    go->AddComponent<MeshCollider>(std::make_shared<const PhysicsMesh>(cube), true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 0.01f);  // hulls carry a small margin
    // A hull hit has no source triangle to name, hence -1 and a zero uv.
    EXPECT_EQ(hit.triangleIndex, -1);
    EXPECT_EQ(hit.textureCoord, Vector2::zero());
}

TEST(PhysicsShapes, ShapesSurviveAScaleTweenFromZero) {
    // A pop-in animation scales a decoration up from nothing; every step rebuilds its shapes.
    PhysicsMesh cube({{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                      {-.5f, -.5f, .5f}, {.5f, -.5f, .5f}, {.5f, .5f, .5f}, {-.5f, .5f, .5f}},
                     {0, 3, 2, 0, 2, 1, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 3, 7, 6, 3, 6, 2});
    // One mesh is shared by a hull collider and a triangle collider, which scale their shapes
    // independently.
    auto mesh = std::make_shared<const PhysicsMesh>(cube);
    GameObject* a = GameObject::Create("Hull");
    a->transform()->SetPosition({0, 0, 5});
    a->AddComponent<MeshCollider>(mesh, true);
    GameObject* b = GameObject::Create("Triangles");
    b->transform()->SetPosition({3, 0, 5});
    b->AddComponent<MeshCollider>(mesh, false);
    GameObject* c = Box("Box", {-3, 0, 5}, {1, 1, 1});
    // Puts the box on a body, so the tween also covers rebuilding the shape of a body; kinematic
    // keeps it from falling.
    c->AddComponent<Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i <= 10; ++i) {
        // Runs from 0 to 1 in steps of 0.1. The first pass has zero scale, where the shapes have
        // no volume and the triangles no area.
        const float s = 0.1f * static_cast<float>(i);
        for (GameObject* go : {a, b, c}) go->transform()->SetLocalScale({s, s, s});
        // A frame after each change makes the physics world take in that scale, including the zero
        // one, instead of just the last.
        RunFrames(1);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    // Back at full size each near face is at 5 - 0.5 = 4.5. The hull gets a looser tolerance than
    // the triangles and the box because of its margin.
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({-3, 0, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

// The first mesh has two vertices but uses index 2; the second has two indices, too few for one
// triangle. Each must log an error and stay out of the world, while the component lives on and can
// be given another mesh.
TEST(PhysicsShapes, BadMeshesAreLoggedAndLeftOut) {
    struct Case {
        PhysicsMesh mesh;
        const char* fragment;
    };
    Case cases[] = {
        {PhysicsMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}), "out of range"},
        {PhysicsMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1}), "no triangles"},
    };
    for (Case& c : cases) {
        // Must exist before the component is added, since that is when the error is logged. A new
        // one for each case keeps the messages apart.
        LogCapture log;
        GameObject* go = GameObject::Create("Broken");
        auto* mc = go->AddComponent<MeshCollider>(std::make_shared<const PhysicsMesh>(c.mesh));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.fragment));
        EXPECT_FALSE(mc->isInWorld());
        // A good mesh brings it in.
        mc->SetMesh(Quad());
        EXPECT_TRUE(mc->isInWorld());
    }
}

TEST(PhysicsBounds, ColliderBoundsFollowShapeAndTransform) {
    GameObject* go = Box("Rock", {1, 2, 3}, {2, 1, 1});
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* box = go->GetComponent<BoxCollider>();
    Bounds b = box->bounds();
    ExpectNear(b.center, {1, 2, 3});
    ExpectNear(b.size(), {1, 1, 2});  // turned a quarter about up: x and z swap
    box->SetEnabled(false);
    // A disabled collider reports an empty box, not the last bounds it had.
    EXPECT_EQ(box->bounds().size(), Vector3::zero());
}

// The sphere of radius 1 overlaps "Near" (x 0.5 to 1.5) and "Body" (x -1.5 to -0.5) and lies
// wholly inside "Volume"; "Far" starts at x 4.5. This covers static colliders, a body and a
// trigger in one query.
TEST(PhysicsOverlap, SphereFindsTouchingCollidersOnce) {
    Box("Near", {1, 0, 0}, {1, 1, 1}, kItems);
    Box("Far", {5, 0, 0}, {1, 1, 1});
    Trigger("Volume", {0, 0, 0}, {4, 4, 4});
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({-1, 0, 0});
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    body->AddComponent<SphereCollider>(0.5f);
    // Sorting makes the comparison independent of the order of the results, while a collider
    // returned twice would still show up as an extra name.
    auto names = [](std::vector<Collider*> found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1)), (std::vector<std::string>{"Body", "Near", "Volume"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Body", "Near"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1, LayerMask::Bit(kItems))),
              (std::vector<std::string>{"Near"}));
}

}  // namespace

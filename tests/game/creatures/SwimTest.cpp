// Fish swimming (rays, braking, the pitch limit, the escape) and the spawner.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/session/HudRefresh.h"
#include "tests/game/creatures/CreatureRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::FrameDriver;
using testing::TankRig;

// Exercises the fish movement code and the spawner on a small test tank, partly by running
// simulated frames and partly by calling single movement steps with a chosen time step. The
// fixture registers two species, builds the tank and offers a fed fish; the tests then set the
// spawner's switches or the fish's movement fields directly and read the same fields back.
// Obstacles are plain boxes, and the tests that probe for them synchronise physics after placing
// them, before the first probe. Where a result depends on chance, the random source is replaced by
// fixed draws so that the expected value can be worked out by hand.
engine::GameObject* Wall(const Vector3& centre, const Vector3& size, const std::string& tag = "Untagged") {
    engine::GameObject* go = engine::GameObject::Create("Wall");
    go->SetTag(tag);
    go->transform()->SetPosition(centre);
    go->AddComponent<engine::BoxCollider>(size);
    return go;
}

// The fish's pitch as a signed angle (positive: nose down).
float Pitch(const SchoolChild* fish) {
    // Euler angles come back as 0 to 360, so a nose raised by 10 degrees reads 350 and is turned
    // into -10 here. Without this the upward limit could not be compared with -50.
    float p = fish->transform()->eulerAngles().x;
    return p > 180.0f ? p - 360.0f : p;
}

// Shared start for the tests below: a tank with a filter and a heater, no fish yet, and one frame
// already run. Tests that need fish add them themselves, so counts start from zero.
class Swim : public ::testing::Test {
protected:
    void SetUp() override {
        species = testing::MakeSpecies(0);
        other = testing::MakeSpecies(1);
        // Both species are registered before the tank is built, so the tests can add fish by the
        // numbers 0 and 1.
        testing::RegisterRigTemplates({species.get(), other.get()});
        rig = TankRig::Create(2);
        rig.AddFilterAndHeater();
        frames.Frames(1);
        rig.SizeTally();
    }
    // Adds a single fish of species 0 and sets its hunger level to 100, so the movement tests
    // start from a well-fed fish. A second call adds another fish and returns that new one.
    SchoolChild* Fish() {
        SchoolChild* fish = rig.AddFish(0, 1).front();
        fish->SetHungerLvl(100.0f);
        return fish;
    }

    // The order of these members matters: they are destroyed in reverse, so the rig goes before
    // the species objects whose raw pointers were registered in SetUp.
    std::unique_ptr<FishScriptable> species, other;
    TankRig rig;
    FrameDriver frames;
};

// Follows one whole escape: 80 blocked updates are merely counted, the 81st switches probing off
// and raises the turning rate to 2.5, and about three seconds later both are restored.
TEST_F(Swim, AFishBlockedFor81UpdatesEscapesFor3SecondsWithTurningRate2Point5) {
    rig.spawner->_avoidance = true;
    const Vector3 c = rig.spawner->transform()->position();
    // A closed cell around the spawner: every probe sees a wall well inside the stop distance.
    const float h = 0.15f, t = 0.02f;
    // Six thin boxes make the cell. Their centres lie 0.15 from the spawner and they are 0.02
    // thick, so the inner faces are 0.14 away on each axis.
    Wall(c + Vector3(h, 0, 0), {t, 2 * h, 2 * h});
    Wall(c - Vector3(h, 0, 0), {t, 2 * h, 2 * h});
    Wall(c + Vector3(0, h, 0), {2 * h, t, 2 * h});
    Wall(c - Vector3(0, h, 0), {2 * h, t, 2 * h});
    Wall(c + Vector3(0, 0, h), {2 * h, 2 * h, t});
    Wall(c - Vector3(0, 0, h), {2 * h, 2 * h, t});
    SchoolChild* fish = Fish();
    // The walls were just created and positioned, so their transforms are passed to physics before
    // the first frame casts its rays.
    engine::Physics::SyncTransforms();

    frames.Frames(80);
    EXPECT_EQ(fish->Swimmer().rotationBugCounter, 80);
    EXPECT_TRUE(fish->Swimmer().isCollisionActive);
    // Read one frame before the escape, because the escape overwrites it with 2.5. The same value
    // must then turn up in dampingHelpValue and return to _damping at the end.
    const float damping = fish->Swimmer()._damping;

    frames.Frames(1);
    EXPECT_FALSE(fish->Swimmer().isCollisionActive);
    EXPECT_FLOAT_EQ(fish->Swimmer()._damping, 2.5f);
    EXPECT_FLOAT_EQ(fish->Swimmer().dampingHelpValue, damping);
    EXPECT_EQ(fish->Swimmer().pendingEscapeTimers, 1);

    frames.Frames(2);
    EXPECT_EQ(fish->Swimmer().rotationBugCounter, 0);  // no probing while escaping
    // The two frames above plus 2.9 seconds stay just short of the 3-second timer, and the further
    // 0.2 seconds pass it. This brackets the duration without depending on the exact frame on
    // which the timer fires.
    frames.Seconds(2.9f);
    EXPECT_FALSE(fish->Swimmer().isCollisionActive);
    frames.Seconds(0.2f);
    EXPECT_TRUE(fish->Swimmer().isCollisionActive);
    EXPECT_FLOAT_EQ(fish->Swimmer()._damping, damping);
    EXPECT_EQ(fish->Swimmer().pendingEscapeTimers, 0);
}

// Probing is off during an escape, so something other than the avoidance rays has to hold the fish
// back from the glass. The fish is sent straight at a wall and must end close to it, on the near
// side.
TEST_F(Swim, AnEscapingFishStopsShortOfGlassInsteadOfSwimmingThroughIt) {
    rig.spawner->_avoidance = true;
    SchoolChild* fish = Fish();
    frames.Frames(1);  // its first delayed waypoint is drawn
    const Vector3 start(3, 3, 3);
    fish->transform()->SetPositionAndRotation(start, engine::Quaternion::identity());
    // The box is 0.1 thick and centred 0.15 ahead, which puts its near face at 0.1 and its far
    // face at 0.2.
    Wall(start + Vector3(0, 0, 0.1f + 0.05f), {1, 1, 0.1f});  // glass face 0.1 ahead
    engine::Physics::SyncTransforms();
    // The escape is started first and the waypoint and speed are written afterwards, so the test's
    // values are the last ones set before the frames run.
    fish->Swimmer().SetFishSwimToPositionWhenStuck();
    fish->Swimmer()._wayPoint = start + Vector3(0, 0, 5);  // straight through the glass
    fish->Swimmer()._speed = fish->Swimmer()._targetSpeed = 0.1f;
    // At speed 0.1 an unhindered fish would cover 0.25 in this time, enough to pass both faces of
    // the glass. It is also less than the 3 seconds of an escape, so the assertion below can still
    // require that probing is off.
    frames.Seconds(2.5f);
    ASSERT_FALSE(fish->Swimmer().isCollisionActive);
    EXPECT_LT(fish->transform()->position().z, start.z + 0.1f);
    EXPECT_GT(fish->transform()->position().z, start.z + 0.05f);  // it did swim up to it
}

// Checks the limit from both sides: no frame may exceed 50 degrees, and the extreme reached must
// be 50, so a fish that hardly pitches at all fails as well.
TEST_F(Swim, PitchStaysWithin50DegreesEitherWay) {
    SchoolChild* fish = Fish();
    const Vector3 p = fish->transform()->position();
    float deepest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        // The waypoint is set again before each frame, so a new one chosen during the last frame
        // cannot end the dive. The 0.01 sideways keeps the direction from being exactly vertical,
        // where it would have no heading.
        fish->SetNewWaypoint(p + Vector3(0.01f, -50.0f, 0.0f));  // straight down
        frames.Frames(1);
        deepest = std::max(deepest, Pitch(fish));
        ASSERT_LE(Pitch(fish), 50.001f);
    }
    // This climb starts from the nose-down pose left by the first loop, so the fish swings through
    // the full range, from 50 to -50.
    for (int i = 0; i < 300; ++i) {
        fish->SetNewWaypoint(fish->transform()->position() + Vector3(0.0f, 50.0f, 0.01f));  // straight up
        frames.Frames(1);
        highest = std::min(highest, Pitch(fish));
        ASSERT_GE(Pitch(fish), -50.001f);
    }
    EXPECT_NEAR(deepest, 50.0f, 0.01f);
    EXPECT_NEAR(highest, -50.0f, 0.01f);
}

// The model's body curves round a turn: "_TurnBend" on its renderer follows the rate of turn, to
// the right positive, to the left negative, and eases back to straight on a straight course.
TEST_F(Swim, TheBodyBendsIntoATurnAndStraightensAfterIt) {
    SchoolChild* fish = Fish();
    engine::Transform* model = fish->transform()->Find("Model");
    ASSERT_NE(model, nullptr);
    auto* renderer = model->gameObject()->AddComponent<engine::MeshRenderer>();
    // Called once the renderer is attached, so the movement state is prepared with it in place.
    fish->Swimmer().PrepareMovementState();
    auto bend = [&] { return renderer->propertyBlock().GetFloat("_TurnBend"); };
    // Steers for count frames towards a point about 68 degrees to one side (0.05 across, 0.02
    // ahead) and returns the strongest bend seen on that side. The point is recomputed from the
    // current pose, so the fish keeps turning instead of lining up with it. The result starts at 0
    // and stays there if the body never bends the expected way.
    auto steer = [&](float side, int count) {
        float most = 0.0f;
        for (int i = 0; i < count; ++i) {
            const engine::Transform* t = fish->transform();
            fish->SetNewWaypoint(t->position() + t->right() * (side * 0.05f) + t->forward() * 0.02f);
            frames.Frames(1);
            most = side > 0 ? std::max(most, bend()) : std::min(most, bend());
        }
        return most;
    };
    EXPECT_GT(steer(1.0f, 30), 0.2f) << "no bend turning right";
    // The left turn begins with the bend left over from the right turn, so the value has to cross
    // zero before it can count.
    EXPECT_LT(steer(-1.0f, 60), -0.2f) << "no bend turning left";
    // The target now lies dead ahead of whatever heading the fish has, so nothing asks for a turn
    // and the remaining bend has to fade within these 90 frames.
    for (int i = 0; i < 90; ++i) {
        const engine::Transform* t = fish->transform();
        fish->SetNewWaypoint(t->position() + t->forward() * 0.05f);
        frames.Frames(1);
    }
    EXPECT_LT(std::fabs(bend()), 0.05f) << "still bent on a straight course";
}

// Calls Avoidance directly with chosen speeds and time steps, so the braking can be compared with
// a worked value.
TEST_F(Swim, TheFrontRayBrakesInProportionToNearnessButNeverBelowAHundredth) {
    rig.spawner->_avoidance = true;
    SchoolChild* fish = Fish();
    fish->transform()->SetPositionAndRotation(Vector3(5, 5, 5), engine::Quaternion::identity());
    // A wall whose face is half the stop distance (0.5) ahead.
    Wall(Vector3(5, 5, 5.25f + 0.5f), {2, 2, 1});
    engine::Physics::SyncTransforms();
    engine::Random::SetSource([] { return 0.5f; });  // the front ray's sideways offset is 0

    struct Case {
        float speed, delta, expected;
    };
    // The wall is 0.25 away with a stop distance of 0.5, so nearness is 0.5 and the speed loses
    // speed * 0.5 * delta * 2. That gives 0.1 to 0.09 and 0.08 to 0.0784. With a delta of 10 the
    // result would be -0.9, so the floor of 0.01 applies; the last case starts below the floor and
    // is raised to it.
    for (const Case& c : {Case{0.1f, 0.1f, 0.1f - 0.1f * 0.5f * 0.1f * 2.0f}, Case{0.08f, 0.02f, 0.08f - 0.08f * 0.5f * 0.02f * 2.0f},
                          Case{0.1f, 10.0f, 0.01f}, Case{0.005f, 0.1f, 0.01f}}) {
        // Faces the wall again for each case, so a turn made in the previous one cannot change the
        // distance the front ray measures.
        fish->transform()->SetRotation(engine::Quaternion::identity());
        fish->Swimmer()._speed = c.speed;
        ASSERT_TRUE(fish->Swimmer().Avoidance(c.delta));
        EXPECT_NEAR(fish->Swimmer()._speed, c.expected, 1e-5f) << "speed " << c.speed << ", delta " << c.delta;
        EXPECT_TRUE(fish->Swimmer().isAvoidHited);
    }
}

TEST_F(Swim, ASideWallWidensTheRightRayAndTheOtherSideResetsIt) {
    rig.spawner->_avoidance = true;
    SchoolChild* fish = Fish();
    fish->transform()->SetPositionAndRotation(Vector3(5, 5, 5), engine::Quaternion::identity());
    // The near face is at x = 5.3, 0.3 to the right of the fish.
    Wall(Vector3(5.4f, 5, 5), {0.2f, 3, 3});  // on the right, clear of the front ray
    engine::Physics::SyncTransforms();
    engine::Random::SetSource([] { return 0.5f; });
    // The counter grows by 0.1 a call and reaches its cap of 1.5 on the 15th, so the last five
    // calls check that it stays there. Note that a wall on the right raises the counter whose name
    // ends in L, while the other one stays at 0.
    for (int i = 1; i <= 20; ++i) {
        fish->transform()->SetRotation(engine::Quaternion::identity());
        ASSERT_TRUE(fish->Swimmer().Avoidance(0.02f));
        EXPECT_NEAR(fish->Swimmer()._rotateCounterL, std::min(0.1f * static_cast<float>(i), 1.5f), 1e-4f);
        EXPECT_EQ(fish->Swimmer()._rotateCounterR, 0.0f);
    }
    // A single call with nothing in reach must clear the counter at once, not step it back down.
    fish->transform()->SetPosition(Vector3(50, 50, 50));  // nothing around
    EXPECT_FALSE(fish->Swimmer().Avoidance(0.02f));
    EXPECT_EQ(fish->Swimmer()._rotateCounterL, 0.0f);
    EXPECT_FALSE(fish->Swimmer().isAvoidHited);
}

// With a skip of 2, two calls just count and the third casts rays and sets the counter back to 0.
// The return value is false in all three cases because nothing is near, so the counter is what
// tells a skipped call from a probing one.
TEST_F(Swim, ProbeSkippingHoldsOffRaysOnlyWhileNothingWasHit) {
    rig.spawner->_avoidance = true;
    rig.spawner->numberOfFramesToAvoidFromRaycast = 2;
    SchoolChild* fish = Fish();
    fish->transform()->SetPosition(Vector3(50, 50, 50));
    EXPECT_FALSE(fish->Swimmer().Avoidance(0.02f));
    EXPECT_EQ(fish->Swimmer().framesAvoidCounter, 1);
    EXPECT_FALSE(fish->Swimmer().Avoidance(0.02f));
    EXPECT_EQ(fish->Swimmer().framesAvoidCounter, 2);
    EXPECT_FALSE(fish->Swimmer().Avoidance(0.02f));  // probes
    EXPECT_EQ(fish->Swimmer().framesAvoidCounter, 0);
}

// A fish that cannot reach its waypoint gets a growing arrival radius: 0.1 plus _stuckCounter,
// which gains 0.025 for a second of waiting. Arrival sets the counter back to 0, which ends the
// loop below.
TEST_F(Swim, AnUnreachableWaypointWidensTheArrivalRadiusByAQuarterPerSecond) {
    SchoolChild* fish = Fish();
    // After 16 calls the radius is 0.5, still short of 0.51; after 17 it is 0.525. The radius is
    // tested before it is widened, so the 18th call is the one that arrives. The odd 0.01 keeps
    // the distance off a step boundary, where rounding could decide.
    fish->Swimmer()._wayPoint = fish->transform()->position() + Vector3(0.51f, 0, 0);
    fish->Swimmer().CheckForDistanceToWaypoint(1.0f);
    EXPECT_NEAR(fish->Swimmer()._stuckCounter, 0.025f, 1e-6f);
    int calls = 1;
    // The limit of 100 turns a counter that never resets into a failed expectation instead of an
    // endless loop.
    while (fish->Swimmer()._stuckCounter > 0.0f && calls < 100) {
        fish->Swimmer().CheckForDistanceToWaypoint(1.0f);
        ++calls;
    }
    EXPECT_EQ(calls, 18);  // 17 quarters of 0.1 past the first 0.1
}

TEST_F(Swim, LeavingTheWaterVolumeSendsTheFishBackWithoutProbing) {
    // The wall helper doubles as the water here: the tag marks the volume, and making it a trigger
    // leaves it without solid sides.
    engine::GameObject* water = Wall(rig.spawner->transform()->position(), {1, 1, 1}, "InsideAquarium");
    water->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    SchoolChild* fish = Fish();
    frames.Frames(3);
    ASSERT_TRUE(fish->Swimmer().isCollisionActive);
    const Vector3 before = fish->Swimmer()._wayPoint;
    fish->transform()->SetPosition(Vector3(0, 5, 0));
    frames.Frames(3);
    EXPECT_FALSE(fish->Swimmer().isCollisionActive);
    EXPECT_NE(fish->Swimmer()._wayPoint, before);
    // Longer than the 3 seconds of the stuck escape, so a timer of that kind would have switched
    // probing back on by now.
    frames.Seconds(5.0f);
    EXPECT_FALSE(fish->Swimmer().isCollisionActive);  // nothing restores it on this path
}

// Checks the bounds with many ordinary draws first, then the mapping from draw to axis with fixed
// ones.
TEST_F(Swim, WaypointsAreDrawnInsideTheSwimBox) {
    SchoolChild* fish = Fish();
    const Vector3 c = rig.spawner->transform()->position();
    for (int i = 0; i < 200; ++i) {
        const Vector3 w = fish->Swimmer().GetRandomWaypoint();
        ASSERT_LE(std::fabs(w.x - c.x), 0.3f + 1e-5f);
        ASSERT_LE(std::fabs(w.y - c.y), 0.15f + 1e-5f);
        ASSERT_LE(std::fabs(w.z - c.z), 0.15f + 1e-5f);
    }
    // Draw order x, z, y.
    std::vector<float> draws = {0.0f, 1.0f, 0.5f};
    size_t next = 0;
    engine::Random::SetSource([&] { return draws[next++ % draws.size()]; });
    // Draws of 0, 1 and 0.5 give the low end of x, the high end of z and the middle of y. Since
    // the three differ, drawing the axes in another order would change the result.
    EXPECT_EQ(fish->Swimmer().GetRandomWaypoint(), c + Vector3(-0.3f, 0.0f, 0.15f));
}

TEST_F(Swim, EveryClipGetsItsOwnSpeedFromTheSwimSpeed) {
    SchoolChild* fish = Fish();
    fish->Swimmer()._speed = 0.08f;
    // One draw per clip picks a factor between 2 and 4, which multiplies the swim speed before 0.1
    // is added. The two extremes give 0.26 and 0.42.
    std::vector<float> draws = {0.0f, 1.0f};
    size_t next = 0;
    engine::Random::SetSource([&] { return draws[next++ % draws.size()]; });
    fish->Swimmer().SetAnimationSpeed();
    auto states = fish->Swimmer()._legacyAnim->states();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_FLOAT_EQ(states[0]->speed(), 2.0f * 0.08f + 0.1f);
    EXPECT_FLOAT_EQ(states[1]->speed(), 4.0f * 0.08f + 0.1f);
}

// Uses steps of one second, so the rates can be read straight from the numbers: the speed rises by
// 0.025 a step but falls by just 0.01.
TEST_F(Swim, SpeedEasesTowardsTheTargetAndNeverPassesTheSpeciesMaximum) {
    SchoolChild* fish = Fish();
    fish->Swimmer()._speed = 0.05f;
    fish->Swimmer()._targetSpeed = 0.5f;  // beyond the species' 0.1
    fish->Swimmer().ForwardMovement(1.0f);
    EXPECT_FLOAT_EQ(fish->Swimmer()._targetSpeed, 0.1f);
    EXPECT_FLOAT_EQ(fish->Swimmer()._speed, 0.075f);  // + acceleration 0.025
    fish->Swimmer().ForwardMovement(1.0f);
    EXPECT_FLOAT_EQ(fish->Swimmer()._speed, 0.1f);
    fish->Swimmer()._targetSpeed = 0.06f;
    fish->Swimmer().ForwardMovement(1.0f);
    EXPECT_FLOAT_EQ(fish->Swimmer()._speed, 0.09f);  // - brake 0.01
    const Vector3 p = fish->transform()->position();
    fish->Swimmer().ForwardMovement(1.0f);
    // The fish moves 0.09, the speed it had before the call. Had the speed been eased towards 0.06
    // first, the step would have been 0.08.
    EXPECT_NEAR((fish->transform()->position() - p).magnitude(), 0.09f, 1e-5f);
}

// ---- the spawner ----

TEST_F(Swim, TheSpawnerAddsOneFishPerFrameAndRemovesTheNewest) {
    rig.spawner->addFishID = 1;
    rig.spawner->_childAmount = 3;
    frames.Frames(3);
    ASSERT_EQ(rig.spawner->FishCount(), 3);
    std::vector<SchoolChild*> first = rig.spawner->Fish();

    rig.spawner->_childAmount = 5;
    const int refreshes = HudRefresh::RequestCount();
    frames.Frames(1);
    EXPECT_EQ(rig.spawner->FishCount(), 4);
    frames.Frames(1);
    EXPECT_EQ(rig.spawner->FishCount(), 5);
    EXPECT_EQ(HudRefresh::RequestCount() - refreshes, 2);
    // An extra frame at the target must change nothing, so the spawner does not overshoot.
    frames.Frames(1);
    EXPECT_EQ(rig.spawner->FishCount(), 5);
    for (SchoolChild* f : rig.spawner->Fish()) EXPECT_EQ(f->fishID, 1);
    EXPECT_EQ(rig.tank->GetNumberOfFishInAquarium(1), 5);

    rig.spawner->_childAmount = 2;
    // An engine::Ref is used because it tests false once its object is destroyed, which a raw
    // pointer could not show.
    engine::Ref<SchoolChild> newest = rig.spawner->Fish().back();
    frames.Frames(1);
    EXPECT_EQ(rig.spawner->FishCount(), 4);
    EXPECT_FALSE(newest);  // destroyed
    frames.Frames(2);
    ASSERT_EQ(rig.spawner->FishCount(), 2);
    EXPECT_EQ(rig.spawner->Fish()[0], first[0]);
    EXPECT_EQ(rig.spawner->Fish()[1], first[1]);
    EXPECT_EQ(rig.tank->GetNumberOfFishInAquarium(1), 5);  // this path leaves the tally alone

    // A negative target is ignored; the two remaining fish are not removed.
    rig.spawner->_childAmount = -1;
    frames.Frames(2);
    EXPECT_EQ(rig.spawner->FishCount(), 2);
}

// RemoveFish takes the fish off the list but does not destroy it, so the caller can still use the
// object.
TEST_F(Swim, RemovingASoldFishLowersTheTallyAndTheTargetAndKeepsTheObject) {
    std::vector<SchoolChild*> fish = rig.AddFish(1, 3);
    ASSERT_EQ(rig.tank->GetNumberOfFishInAquarium(1), 3);
    rig.spawner->RemoveFish(fish[1]);
    EXPECT_EQ(rig.spawner->FishCount(), 2);
    // The target has to fall together with the count. If it stayed at 3, the spawner would add a
    // replacement within the next frames.
    EXPECT_EQ(rig.spawner->_childAmount, 2);
    EXPECT_EQ(rig.tank->GetNumberOfFishInAquarium(1), 2);
    frames.Frames(2);
    EXPECT_NE(fish[1]->gameObject(), nullptr);
    EXPECT_EQ(rig.spawner->FishCount(), 2);
    // A fish not in the list leaves the target alone.
    rig.spawner->RemoveFish(fish[1]);
    EXPECT_EQ(rig.spawner->_childAmount, 2);
}

TEST_F(Swim, IncreaseFishAmountCreatesOnlyWhenTheTargetIsAhead) {
    rig.spawner->addFishID = 0;
    rig.spawner->_childAmount = 0;
    const int refreshes = HudRefresh::RequestCount();
    EXPECT_EQ(rig.spawner->IncreaseFishAmount(), nullptr);
    rig.spawner->_childAmount = 1;
    SchoolChild* fish = rig.spawner->IncreaseFishAmount();
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->Spawner(), rig.spawner.get());
    EXPECT_EQ(fish->transform()->parent(), rig.spawner->transform());
    EXPECT_TRUE(fish->_wasInitialized);
    // Two refresh requests come from the two calls, although just one of them created a fish.
    EXPECT_EQ(HudRefresh::RequestCount() - refreshes, 2);
}

// Hunger serves as the sign of life: it drops within a second for the active fish and stays
// exactly at 100 for the inactive one.
TEST_F(Swim, OnlyActiveFishAreUpdated) {
    std::vector<SchoolChild*> fish = rig.AddFish(0, 2);
    fish[0]->SetHungerLvl(100.0f);
    fish[1]->SetHungerLvl(100.0f);
    fish[1]->gameObject()->SetActive(false);
    frames.Seconds(1.0f);
    EXPECT_LT(fish[0]->FishHungerLvl, 100.0f);
    EXPECT_FLOAT_EQ(fish[1]->FishHungerLvl, 100.0f);
}

// With a divisor of 3 the movement step is three frame times long. A frame has to run after each
// change, since the spawner works the step out during its update.
TEST_F(Swim, TheUpdateDivisorScalesTheMovementStep) {
    rig.spawner->_updateDivisor = 3;
    frames.Frames(1);
    EXPECT_FLOAT_EQ(rig.spawner->_newDelta, 3.0f * frames.dt);
    rig.spawner->_updateDivisor = 1;
    frames.Frames(1);
    EXPECT_FLOAT_EQ(rig.spawner->_newDelta, frames.dt);
}

TEST_F(Swim, StartPlacesTheFishAtTheSpawnerOrNearItsFirstWaypoint) {
    SchoolChild* fish = Fish();
    EXPECT_EQ(fish->transform()->position(), rig.spawner->transform()->position());
    // Set before the second fish is added, because the flag decides where a fish is placed when it
    // starts. The first fish was placed with the default setting.
    rig.spawner->spawnFishRandom = true;
    SchoolChild* second = Fish();
    // The first waypoint was replaced by the delayed one of Wander(0) only later in the frame.
    EXPECT_EQ(second->transform()->position(), second->Swimmer()._wayPoint - Vector3(0.1f, 0.1f, 0.1f));
}

TEST_F(Swim, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, expected;
    };
    // 400 becomes 40 after one turn is taken off, and -400 becomes -40. 700 becomes 340 and is
    // then clamped to 50; a second turn would have given -20, so this case pins the single wrap.
    for (const Case& c : {Case{-400, -40}, Case{400, 40}, Case{30, 30}, Case{-70, -50}, Case{700, 50}}) {
        EXPECT_FLOAT_EQ(FishSwimmer::ClampAngle(c.angle, -50, 50), c.expected) << c.angle;
    }
}

}  // namespace
}  // namespace game

// Trigger enter/exit and collision enter callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using namespace engine;
using namespace physics_test;
using Lines = std::vector<std::string>;

// A small kinematic "fish" with a sphere collider, moved by its transform.
GameObject* Fish(const Vector3& position, bool triggerCollider = false) {
    GameObject* go = GameObject::Create("Fish");
    go->transform()->SetPosition(position);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    go->AddComponent<SphereCollider>(0.25f)->SetIsTrigger(triggerCollider);
    return go;
}

void Swim(GameObject* fish, const Vector3& step, int frames) {
    for (int i = 0; i < frames; ++i) {
        fish->transform()->SetPosition(fish->transform()->position() + step);
        RunFrames(1);
    }
}

TEST(PhysicsTrigger, BodyPassingThroughReportsOneEnterAndOneExitToEachSide) {
    for (bool fishIsTrigger : {false, true}) {
        SCOPED_TRACE(testing::Message() << "fish collider is a trigger: " << fishIsTrigger);
        Runtime::Get().Reset();
        auto* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2})->AddComponent<Recorder>();
        GameObject* fish = Fish({-3, 0, 0}, fishIsTrigger);
        auto* seen = fish->AddComponent<Recorder>();
        Swim(fish, {0.1f, 0, 0}, 20);  // front edge at -0.75: inside
        EXPECT_EQ(zone->lines, (Lines{"enter Fish"}));
        Swim(fish, {0.1f, 0, 0}, 20);  // centre at 1: still overlapping
        EXPECT_EQ(zone->lines, (Lines{"enter Fish"}));
        Swim(fish, {0.1f, 0, 0}, 20);  // at 3: out
        EXPECT_EQ(zone->lines, (Lines{"enter Fish", "exit Fish"}));
        EXPECT_EQ(seen->lines, (Lines{"enter Zone", "exit Zone"}));
    }
}

// A trigger pair of boxes and spheres is tested for overlap directly and keeps no contact manifold. The
// zone is a cube turned 45 degrees, so near its corners its bounding box overlaps what its shape does not.
TEST(PhysicsTrigger, TriggerPairsOfBoxesAndSpheresOverlapExactlyWithoutManifolds) {
    enum class Shape { Sphere, Box, Capsule };
    struct Case {
        const char* name;
        Shape shape;
        bool trigger;
    };
    for (const Case& c : {Case{"solid sphere", Shape::Sphere, false}, Case{"trigger sphere", Shape::Sphere, true},
                          Case{"solid box", Shape::Box, false}, Case{"trigger box", Shape::Box, true},
                          Case{"solid capsule", Shape::Capsule, false},
                          Case{"trigger capsule", Shape::Capsule, true}}) {
        SCOPED_TRACE(c.name);
        Runtime::Get().Reset();
        GameObject* zoneObject = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
        zoneObject->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
        auto* zone = zoneObject->AddComponent<Recorder>();
        GameObject* fish = GameObject::Create("Fish");
        fish->transform()->SetPosition({1.2f, 0, 1.2f});  // inside the zone's box, 0.7 from its face
        fish->AddComponent<Rigidbody>()->SetIsKinematic(true);
        Collider* collider = nullptr;
        if (c.shape == Shape::Sphere) collider = fish->AddComponent<SphereCollider>(0.1f);
        if (c.shape == Shape::Box) collider = fish->AddComponent<BoxCollider>(Vector3(0.2f, 0.2f, 0.2f));
        if (c.shape == Shape::Capsule) collider = fish->AddComponent<CapsuleCollider>(0.1f, 0.4f, 0);  // along x
        collider->SetIsTrigger(c.trigger);
        RunFrames(3);
        EXPECT_TRUE(zone->lines.empty());
        fish->transform()->SetPosition({0.7f, 0, 0.7f});  // the centre just outside the face, the shape in
        RunFrames(3);
        EXPECT_EQ(zone->lines, (Lines{"enter Fish"}));
        fish->transform()->SetPosition({0.5f, 0, 0.5f});
        RunFrames(3);
        EXPECT_EQ(zone->lines, (Lines{"enter Fish"}));
        EXPECT_EQ(PhysicsWorld::Get().manifoldCount(), 0);
        fish->transform()->SetPosition({1.2f, 0, 1.2f});
        RunFrames(3);
        EXPECT_EQ(zone->lines, (Lines{"enter Fish", "exit Fish"}));
    }
    // Solid pairs still build theirs.
    Runtime::Get().Reset();
    Floor();
    Box("Rock", {0, 0.4f, 0}, {1, 1, 1})->AddComponent<Rigidbody>();
    RunFrames(3);
    EXPECT_GT(PhysicsWorld::Get().manifoldCount(), 0);
}

TEST(PhysicsTrigger, CollidersWithoutBodiesStaySilent) {
    auto* zone = Trigger("Zone", {0, 0, 0}, {4, 4, 4})->AddComponent<Recorder>();
    Box("Rock", {0, 0, 0}, {1, 1, 1})->AddComponent<Recorder>();
    GameObject* other = Trigger("Other zone", {1, 0, 0}, {1, 1, 1});
    RunFrames(5);
    other->transform()->SetPosition({-1, 0, 0});  // moved static trigger, still no body anywhere
    RunFrames(5);
    EXPECT_TRUE(zone->lines.empty());
}

TEST(PhysicsTrigger, LeavingTheWorldInsideATriggerGivesTheOtherSideAnExit) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> leave;
        bool comesBack;  // SetEnabled / SetActive can be undone
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject* f) { f->GetComponent<Collider>()->SetEnabled(false); }, true},
        {"object deactivated", [](GameObject* f) { f->SetActive(false); }, true},
        {"object destroyed", [](GameObject* f) { Destroy(f); }, false},
        {"collider destroyed", [](GameObject* f) { Destroy(f->GetComponent<Collider>()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Get().Reset();
        auto* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2})->AddComponent<Recorder>();
        GameObject* fish = Fish({0, 0, 0});
        auto* seen = fish->AddComponent<Recorder>();
        RunFrames(2);
        ASSERT_EQ(zone->lines, (Lines{"enter Fish"}));
        c.leave(fish);
        RunFrames(3);
        EXPECT_EQ(zone->lines, (Lines{"enter Fish", "exit Fish"}));
        if (c.comesBack) {
            EXPECT_EQ(seen->lines, (Lines{"enter Zone"}));  // the side that left hears nothing
            fish->SetActive(true);
            fish->GetComponent<Collider>()->SetEnabled(true);
            RunFrames(2);
            EXPECT_EQ(zone->lines, (Lines{"enter Fish", "exit Fish", "enter Fish"}));
        }
    }
}

TEST(PhysicsTrigger, DisablingTheTriggerItselfGivesTheVisitorAnExit) {
    GameObject* zoneObject = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* fish = Fish({0, 0, 0});
    auto* seen = fish->AddComponent<Recorder>();
    RunFrames(2);
    zoneObject->GetComponent<Collider>()->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(seen->lines, (Lines{"enter Zone", "exit Zone"}));
}

// Deactivates or destroys whatever enters, from inside the callback.
struct Hazard : Component {
    bool destroy = false;
    void OnTriggerEnter(Collider* other) override {
        Log::Info("Exception object touch death zone");
        if (destroy) {
            engine::Destroy(other->gameObject());
        } else {
            other->gameObject()->SetActive(false);
        }
    }
};

TEST(PhysicsTrigger, CallbacksMayDeactivateOrDestroyWhatEntered) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        Runtime::Get().Reset();
        LogCapture log;
        GameObject* zone = Trigger("Death zone", {0, -3, 0}, {10, 1, 10});
        zone->AddComponent<Hazard>()->destroy = destroy;
        auto* zoneSeen = zone->AddComponent<Recorder>();
        GameObject* rock = Box("Rock", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        rock->AddComponent<Rigidbody>();
        Ref<GameObject> rockRef(rock);
        RunFrames(60);
        if (destroy) {
            EXPECT_FALSE(rockRef);
        } else {
            ASSERT_TRUE(rockRef);
            EXPECT_FALSE(rock->activeSelf());
        }
        EXPECT_EQ(zoneSeen->lines, (Lines{"enter Rock", "exit Rock"}));
        EXPECT_EQ(log.Count(LogLevel::Info), 1);
    }
}

TEST(PhysicsTrigger, ChildColliderAlsoReportsToItsBodyObject) {
    Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({-4, 0, 0});
    holder->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* holderSeen = holder->AddComponent<Recorder>();
    GameObject* model = GameObject::Create("Model", holder->transform());
    model->AddComponent<SphereCollider>(0.25f);
    auto* modelSeen = model->AddComponent<Recorder>();
    Swim(holder, {0.2f, 0, 0}, 20);
    EXPECT_EQ(holderSeen->lines, (Lines{"enter Zone"}));
    EXPECT_EQ(modelSeen->lines, (Lines{"enter Zone"}));
}

TEST(PhysicsTrigger, RestingBodyStaysInsideWhileAsleep) {
    Floor();
    auto* zone = Trigger("Zone", {0, 1, 0}, {4, 2, 4})->AddComponent<Recorder>();
    GameObject* rock = Box("Rock", {0, 2, 0}, {1, 1, 1});
    auto* rb = rock->AddComponent<Rigidbody>();
    ASSERT_GE(HeadlessRunner(0.02f).RunUntil([&] { return rb->IsSleeping(); }, 1000), 0);
    RunFrames(200);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(zone->lines, (Lines{"enter Rock"}));
}

TEST(PhysicsTrigger, TurningSolidInsideATankVolumeKeepsThePair) {
    // A fish dies: its trigger box becomes solid; the tank's volume is a trigger itself, so the fish
    // stays inside without an exit, and leaves with one.
    auto* tank = Trigger("Tank", {0, 0, 0}, {4, 2, 2})->AddComponent<Recorder>();
    GameObject* fish = Fish({0, 0, 0}, true);
    RunFrames(2);
    fish->GetComponent<Collider>()->SetIsTrigger(false);
    RunFrames(5);
    EXPECT_EQ(tank->lines, (Lines{"enter Fish"}));
    fish->transform()->SetPosition({10, 0, 0});
    RunFrames(2);
    EXPECT_EQ(tank->lines, (Lines{"enter Fish", "exit Fish"}));
}

TEST(PhysicsCollision, DroppedBoxHitsTheFloorOnce) {
    GameObject* floor = Floor();
    auto* floorSeen = floor->AddComponent<Recorder>();
    GameObject* rock = Box("Rock", {0, 2, 0}, {1, 1, 1});
    auto* rb = rock->AddComponent<Rigidbody>();
    auto* rockSeen = rock->AddComponent<Recorder>();
    RunFrames(200);
    ASSERT_EQ(floorSeen->lines, (Lines{"hit Rock"}));
    ASSERT_EQ(rockSeen->lines, (Lines{"hit Floor"}));

    const Collision& onFloor = floorSeen->collisions[0];
    EXPECT_EQ(onFloor.rigidbody, rb);
    EXPECT_EQ(onFloor.transform, rock->transform());
    EXPECT_EQ(onFloor.gameObject, rock);
    ASSERT_EQ(onFloor.contactCount(), 1);
    EXPECT_NEAR(onFloor.GetContact(0).normal.y, -1, 1e-3f);  // from the rock towards the floor
    EXPECT_EQ(onFloor.GetContact(0).thisCollider, floor->GetComponent<Collider>());

    const Collision& onRock = rockSeen->collisions[0];
    EXPECT_EQ(onRock.rigidbody, nullptr);
    EXPECT_EQ(onRock.transform, floor->transform());
    EXPECT_NEAR(onRock.GetContact(0).normal.y, 1, 1e-3f);
    EXPECT_NEAR(onRock.GetContact(0).point.y, 0, 0.05f);
    // Falling 1.5 m gives about 5.4 m/s at impact.
    EXPECT_LT(onRock.relativeVelocity.y, -4.5f);
    EXPECT_NEAR(onFloor.relativeVelocity.y, -onRock.relativeVelocity.y, 1e-4f);
}

TEST(PhysicsCollision, KinematicAgainstStaticIsNoCollision) {
    auto* wallSeen = Box("Wall", {0, 0, 0}, {1, 1, 1})->AddComponent<Recorder>();
    GameObject* fish = Fish({-3, 0, 0});
    Swim(fish, {0.2f, 0, 0}, 30);
    EXPECT_TRUE(wallSeen->lines.empty());
}

}  // namespace

namespace {

// Layers 20 and 21 are free in the engine tests; the table is process-wide, so each case restores it.
constexpr int kSchoolLayer = 20;
constexpr int kOtherLayer = 21;

struct IgnoredLayers {
    std::vector<std::pair<int, int>> pairs;
    explicit IgnoredLayers(std::vector<std::pair<int, int>> p) : pairs(std::move(p)) {
        for (auto [a, b] : pairs) Physics::IgnoreLayerCollision(a, b);
    }
    ~IgnoredLayers() {
        for (auto [a, b] : pairs) Physics::IgnoreLayerCollision(a, b, false);
    }
};

}  // namespace

TEST(PhysicsLayers, IgnoredLayerPairsMakeNoPairsWhileOtherTriggersStillReport) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> ignored;
        Lines fishASees;  // the first fish, overlapping the second fish and a zone on kOtherLayer
        Lines zoneSees;
        int touchingPairs;
    };
    const Case cases[] = {
        {"nothing ignored", {}, {"enter Fish", "enter Zone"}, {"enter Fish", "enter Fish"}, 3},
        {"school ignores itself", {{kSchoolLayer, kSchoolLayer}}, {"enter Zone"}, {"enter Fish", "enter Fish"}, 2},
        {"school ignores the zone's layer", {{kSchoolLayer, kOtherLayer}}, {"enter Fish"}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Get().Reset();
        IgnoredLayers ignored(c.ignored);
        auto* zone = Trigger("Zone", {0, 0, 0}, {4, 4, 4})->AddComponent<Recorder>();
        zone->gameObject()->SetLayer(kOtherLayer);
        GameObject* a = Fish({3, 0, 0}, true);
        GameObject* b = Fish({6, 0, 0}, true);
        a->SetLayer(kSchoolLayer);
        b->SetLayer(kSchoolLayer);
        auto* seenA = a->AddComponent<Recorder>();
        RunFrames(1);
        b->transform()->SetPosition({3.2f, 0, 0});
        RunFrames(2);  // apart from the zone: only the two fish overlap
        for (int i = 0; i < 10; ++i) {  // side by side into the zone (its edge is at 2): a at 2, b at 2.2
            a->transform()->SetPosition(a->transform()->position() + Vector3(-0.1f, 0, 0));
            b->transform()->SetPosition(b->transform()->position() + Vector3(-0.1f, 0, 0));
            RunFrames(1);
        }
        EXPECT_EQ(seenA->lines, c.fishASees);
        EXPECT_EQ(zone->lines, c.zoneSees);
        EXPECT_EQ(PhysicsWorld::Get().touchingPairCount(), c.touchingPairs);
    }
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kSchoolLayer, kSchoolLayer));
}

TEST(PhysicsLayers, AnObjectMovedOntoAnIgnoredLayerStopsMakingNewPairs) {
    IgnoredLayers ignored({{kSchoolLayer, kOtherLayer}});
    auto* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2})->AddComponent<Recorder>();
    zone->gameObject()->SetLayer(kOtherLayer);
    GameObject* fish = Fish({-3, 0, 0}, true);
    fish->SetLayer(kSchoolLayer);
    RunFrames(1);
    Swim(fish, {0.2f, 0, 0}, 30);  // through the zone to x = 3: ignored
    EXPECT_TRUE(zone->lines.empty());
    fish->SetLayer(0);
    Swim(fish, {-0.2f, 0, 0}, 30);  // back through it on a layer that pairs
    EXPECT_EQ(zone->lines, (Lines{"enter Fish", "exit Fish"}));
}

namespace {

// What a box of `kind` is: a static collider, a static trigger, a kinematic or dynamic body, or a
// kinematic body whose only collider is a trigger.
enum class Kind { Static, StaticTrigger, Kinematic, Dynamic, KinematicTrigger };

GameObject* Thing(const char* name, Kind kind, const Vector3& at) {
    GameObject* go = Box(name, at, {1, 1, 1});
    if (kind == Kind::StaticTrigger || kind == Kind::KinematicTrigger) go->GetComponent<BoxCollider>()->SetIsTrigger(true);
    if (kind == Kind::Kinematic || kind == Kind::Dynamic || kind == Kind::KinematicTrigger) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kind != Kind::Dynamic);
        rb->SetUseGravity(false);
    }
    return go;
}

}  // namespace

TEST(PhysicsPairs, OnlyPairsThatCanReportSomethingAreKept) {
    struct Case {
        const char* name;
        Kind a, b;
        int pairs;
    };
    const Case cases[] = {
        {"two static colliders", Kind::Static, Kind::Static, 0},
        {"a static trigger in a static collider", Kind::StaticTrigger, Kind::Static, 0},
        {"a kinematic body in a static collider", Kind::Kinematic, Kind::Static, 0},
        {"a dynamic body in a static collider", Kind::Dynamic, Kind::Static, 1},
        {"a kinematic body in a static trigger", Kind::Kinematic, Kind::StaticTrigger, 1},
        // The body's own (empty) shape pairs with nothing; its trigger does.
        {"a body with only a trigger, in a static collider", Kind::KinematicTrigger, Kind::Static, 1},
        {"two bodies with only triggers", Kind::KinematicTrigger, Kind::KinematicTrigger, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Get().Reset();
        Thing("A", c.a, {0, 0, 0});
        Thing("B", c.b, {0.5f, 0, 0});
        RunFrames(2);
        EXPECT_EQ(PhysicsWorld::Get().broadphasePairCount(), c.pairs);
    }
}

TEST(PhysicsPairs, ABodyWhoseKindChangesInTheWorldPairsWithTheRightPartners) {
    // A box on the floor inside a static trigger zone changes kind after it joined the world.
    struct Case {
        const char* name;
        bool startKinematic;
        int pairsAfter;  // floor and zone once dynamic; the zone only once kinematic
    };
    const Case cases[] = {
        {"kinematic turned dynamic", true, 2},
        {"dynamic turned kinematic", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime::Get().Reset();
        Floor();
        auto* zone = Trigger("Zone", {0, 0.5f, 0}, {6, 2, 6})->AddComponent<Recorder>();
        GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1});
        auto* seen = box->AddComponent<Recorder>();
        auto* rb = box->AddComponent<Rigidbody>();
        rb->SetIsKinematic(c.startKinematic);
        RunFrames(30);
        rb->SetIsKinematic(!c.startKinematic);
        RunFrames(60);
        EXPECT_EQ(PhysicsWorld::Get().broadphasePairCount(), c.pairsAfter);
        // A box that turned dynamic while its box overlapped the floor's lands on the floor instead
        // of falling through it; one that turned kinematic stays where it rested.
        EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
        // Whichever kind it had first, the floor was hit once and the zone entered once.
        EXPECT_EQ(seen->lines, (Lines{"enter Zone", "hit Floor"}));
        EXPECT_EQ(zone->lines, (Lines{"enter Box"}));
    }
}

TEST(PhysicsPairs, AKinematicBodyTurnedFromDynamicPassesThroughStaticsSilently) {
    // The pair with the wall was made while the box was dynamic; turning kinematic drops it, so
    // sweeping the box through the wall reports nothing and pushes nothing.
    auto* wall = Box("Wall", {1.0f, 0, 0}, {1, 3, 3})->AddComponent<Recorder>();
    GameObject* box = Box("Box", {0, 0, 0}, {1, 1, 1});
    auto* rb = box->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    RunFrames(2);
    ASSERT_EQ(PhysicsWorld::Get().broadphasePairCount(), 1);
    rb->SetIsKinematic(true);
    EXPECT_EQ(PhysicsWorld::Get().broadphasePairCount(), 0);
    Swim(box, {0.1f, 0, 0}, 30);
    EXPECT_TRUE(wall->lines.empty());
    EXPECT_NEAR(box->transform()->position().x, 3.0f, 1e-4f);
}

TEST(PhysicsPairs, ABodyWithOnlyATriggerLandsOnTheFloorOnceItsColliderTurnsSolid) {
    // Only its trigger paired with the floor it overlaps (the body's own shape was empty); the solid
    // collider brings the body's pair, and it rests on the floor instead of falling through.
    Floor();
    GameObject* fish = Trigger("Fish", {0, 0.3f, 0}, {0.4f, 0.8f, 0.4f});
    auto* seen = fish->AddComponent<Recorder>();
    fish->AddComponent<Rigidbody>();
    RunFrames(5);
    EXPECT_EQ(PhysicsWorld::Get().broadphasePairCount(), 1);
    fish->GetComponent<BoxCollider>()->SetIsTrigger(false);
    RunFrames(100);
    EXPECT_EQ(PhysicsWorld::Get().broadphasePairCount(), 1);
    EXPECT_NEAR(fish->transform()->position().y, 0.4f, 0.05f);
    EXPECT_EQ(seen->lines, (Lines{"enter Floor", "exit Floor", "hit Floor"}));
}

TEST(PhysicsPairs, ManyOverlappingObjectsLeaveTheWorldInAnyOrder) {
    // Every object overlaps every other (none is dynamic, so nothing pushes them apart); taking half
    // of them out, bringing them back and destroying all must keep the pair table exact.
    std::vector<GameObject*> all;
    for (int i = 0; i < 40; ++i) {
        const Kind kind = i % 3 == 0 ? Kind::StaticTrigger : (i % 3 == 1 ? Kind::KinematicTrigger : Kind::Kinematic);
        all.push_back(Thing("Part", kind, {0.01f * static_cast<float>(i), 0, 0}));
    }
    RunFrames(2);
    const int before = PhysicsWorld::Get().broadphasePairCount();
    EXPECT_GT(before, 100);
    for (size_t i = 0; i < all.size(); i += 2) all[i]->SetActive(false);
    RunFrames(2);
    EXPECT_LT(PhysicsWorld::Get().broadphasePairCount(), before);
    for (size_t i = 0; i < all.size(); i += 2) all[i]->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(PhysicsWorld::Get().broadphasePairCount(), before);
    for (GameObject* go : all) Destroy(go);
    RunFrames(2);
    EXPECT_EQ(PhysicsWorld::Get().broadphasePairCount(), 0);
}

/*
 * Covers the object model: transform math, hierarchy queries, weak references, messages,
 * single-instance components, layer names and random ranges. Most tests build a small hierarchy,
 * change it and read the result back through the public queries, so a setter and its getters check
 * one another. Instance pointers, layer names and the random source are static state that outlives
 * a single call, so the order of steps within those tests matters. Only deferred destruction needs
 * a tick; the immediate form shows its effect on the next line.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "engine/core/Statics.h"

using namespace engine;

namespace {
// Compares each axis on its own with a strict limit, because rotations leave small float errors
// that exact equality would reject.
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}
struct Marker : Component {};
struct Other : Component {};
struct Pooler : Singleton<Pooler> {};
struct Manager : SingleInstance<Manager> {
    // A reference to the inherited pointer, not a second one, so reading it and calling Current()
    // give the same answer.
    static inline Ref<Manager>& manager = instance_;
    int woke = 0;
    void Awake() override {
        // A refused claim means another instance is already in place, so the rest of Awake must
        // not run. The counter below shows which copies got past this point.
        if (!ClaimInstance()) return;
        ++woke;
    }
};
struct Plain : SingleInstance<Plain> {};
}  // namespace

TEST(Transforms, WorldPoseThroughParentAndSetParentModes) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetPosition(Vector3(10, 0, 0));
    p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    p->transform()->SetLocalScale(Vector3(2, 2, 2));
    GameObject* c = GameObject::Create("c", p->transform());
    c->transform()->SetLocalPosition(Vector3(0, 0, 1));
    // Yaw 90 turns local forward into world right; scale 2 doubles the offset.
    EXPECT_TRUE(Near(c->transform()->position(), Vector3(12, 0, 0)));
    EXPECT_TRUE(Near(c->transform()->forward(), Vector3(1, 0, 0)));
    // Undoes the pose in reverse: (12,0,0) minus the position gives (2,0,0), the inverse yaw gives
    // (0,0,2), and dividing by scale 2 gives (0,0,1).
    EXPECT_TRUE(Near(p->transform()->InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1)));
    // A direction takes the rotation only; with scale the length would be 2, with position x would
    // be off by 10.
    EXPECT_TRUE(Near(p->transform()->TransformDirection(Vector3(0, 0, 1)), Vector3(1, 0, 0)));

    GameObject* q = GameObject::Create("q");
    // True keeps the world pose. The new parent has no offset or scale of its own, so the child's
    // local values must absorb position 12 and scale 2.
    c->transform()->SetParent(q->transform(), true);
    EXPECT_TRUE(Near(c->transform()->position(), Vector3(12, 0, 0)));
    EXPECT_TRUE(Near(c->transform()->lossyScale(), Vector3(2, 2, 2)));
    // False keeps the local numbers instead, so the 12 is now read in the parent's rotated and
    // doubled space and the world position changes.
    c->transform()->SetParent(p->transform(), false);
    EXPECT_TRUE(Near(c->transform()->localPosition(), Vector3(12, 0, 0)));
}

TEST(Transforms, RotateAroundLookAtAndSiblings) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition(Vector3(1, 0, 0));
    a->transform()->RotateAround(Vector3::zero(), Vector3::up(), 90);
    // Left-handed, y up: a positive turn about +y carries +x to -z.
    EXPECT_TRUE(Near(a->transform()->position(), Vector3(0, 0, -1)));
    a->transform()->LookAt(Vector3(0, 0, 5));
    // Seen from (0,0,-1), the target at z = 5 lies straight along +z.
    EXPECT_TRUE(Near(a->transform()->forward(), Vector3(0, 0, 1)));

    GameObject* p = GameObject::Create("p");
    GameObject* c1 = GameObject::Create("c1", p->transform());
    GameObject* c2 = GameObject::Create("c2", p->transform());
    c2->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), c2->transform());
    // Moving the second child to the front pushes the first from index 0 to 1.
    EXPECT_EQ(c1->transform()->GetSiblingIndex(), 1);
    GameObject::Create("deep", c1->transform());
    // The path is followed name by name from the children of the transform it is called on; the
    // same leaf under the wrong child is not found.
    EXPECT_NE(p->transform()->Find("c1/deep"), nullptr);
    EXPECT_EQ(p->transform()->Find("c2/deep"), nullptr);
}

TEST(Objects, FindAndComponentQueriesRespectInactive) {
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Marker>().empty());
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 1u);
    // The search upward begins with the object itself, so its own component is the match. The flag
    // is needed because the object is inactive.
    EXPECT_EQ(hidden->GetComponentInParent<Marker>(true), hidden->GetComponent<Marker>());
    EXPECT_EQ(hidden->GetComponent<Other>(), nullptr);
}

TEST(Objects, RefEmptiesAfterComponentDestroy) {
    GameObject* go = GameObject::Create("go");
    Ref<Marker> m(go->AddComponent<Marker>());
    DestroyImmediate(m.get());
    // The reference notices the destruction by itself; nothing here clears it.
    EXPECT_FALSE(m);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
}

TEST(Objects, MessagesReachOnlyHandlers) {
    struct Handler : Component {
        int hits = 0;
        // Registered in Awake, which runs inside AddComponent on an active object, so the handler
        // is in place before the first message is sent.
        void Awake() override { RegisterMessage("EventStart", [this] { ++hits; }); }
    };
    GameObject* a = GameObject::Create("a");
    auto* h = a->AddComponent<Handler>();
    a->AddComponent<Marker>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Marker>();
    EXPECT_TRUE(a->SendMessage("EventStart"));
    EXPECT_FALSE(b->SendMessage("EventStart"));  // no receiver is fine
    // Having a handler for another message name does not count as receiving this one.
    EXPECT_FALSE(a->SendMessage("InspectorEvent"));
    EXPECT_EQ(h->hits, 1);
}

TEST(Objects, SingletonNamesItsObjectAndSurvivesSceneLoad) {
    Runtime::Get().RegisterScene("S", [] {});
    Pooler* p = Pooler::Instance();
    EXPECT_EQ(p->gameObject()->name(), "Pooler [singleton]");
    // The first call creates the component and its object; later calls must return that same
    // pointer.
    EXPECT_EQ(Pooler::Instance(), p);
    Runtime::Get().LoadScene("S");
    EXPECT_EQ(Pooler::Instance(), p);
}

TEST(Objects, SecondSingleInstanceDestroysItsOwnObjectAndTheFirstStays) {
    GameObject* firstObject = GameObject::Create("first");
    auto* first = firstObject->AddComponent<Manager>();
    EXPECT_EQ(Manager::manager.get(), first);
    EXPECT_EQ(Manager::Current(), first);

    GameObject* secondObject = GameObject::Create("second");
    secondObject->AddComponent<Marker>();
    // Holds the object weakly, because the raw pointer must not be used once the frame has ended.
    Ref<GameObject> second = secondObject;
    auto* copy = secondObject->AddComponent<Manager>();
    EXPECT_EQ(copy->woke, 0);  // its own Awake stopped at the claim
    EXPECT_EQ(Manager::manager.get(), first);
    Runtime::Get().Tick(0.1f);  // the copy's object goes at the end of the frame
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::manager.get(), first);
    EXPECT_EQ(first->woke, 1);

    // A manager without its own Awake follows the same rule; a new copy is the instance once the first is gone.
    auto* plain = GameObject::Create("p1")->AddComponent<Plain>();
    // The first one is kept as a plain pointer since it is expected to survive, the copy as a
    // reference since it is expected to vanish.
    Ref<GameObject> plainCopy = GameObject::Create("p2");
    plainCopy->AddComponent<Plain>();
    Runtime::Get().Tick(0.1f);
    EXPECT_FALSE(plainCopy);
    EXPECT_EQ(Plain::Current(), plain);

    // Destroying the holder empties the shared pointer, which is what lets the next component
    // claim it.
    DestroyImmediate(firstObject);
    EXPECT_EQ(Manager::manager.get(), nullptr);
    auto* next = GameObject::Create("next")->AddComponent<Manager>();
    EXPECT_EQ(Manager::manager.get(), next);

    StaticsRegistry::ResetAll();  // between tests
    // The reset clears the pointers of both classes although their components have not been
    // destroyed here.
    EXPECT_EQ(Manager::Current(), nullptr);
    EXPECT_EQ(Plain::Current(), nullptr);
}

TEST(Core, AGameNamesTheLayersTheEngineLeavesUnnamed) {
    ASSERT_TRUE(LayerMask::SetLayerName(20, "Test Layer"));
    EXPECT_EQ(LayerMask::NameToLayer("Test Layer"), 20);
    EXPECT_EQ(LayerMask::LayerToName(20), "Test Layer");
    // The mask is the OR of one bit per name: bit 20 and bit 5 together.
    EXPECT_EQ(LayerMask::GetMask({"Test Layer", "UI"}), LayerMask::Bit(20) | LayerMask::Bit(Layer::UI));
    EXPECT_TRUE(LayerMask::SetLayerName(20, "Test Layer"));  // again with its own name

    struct Case {
        int layer;
        const char* name;
        const char* error;
    };
    // A name is refused if the layer already has a different one, if another layer uses it, if the
    // number is outside the valid range (32 and -1 both fail), or if it is empty.
    const Case refused[] = {
        {20, "Other", "it is already 'Test Layer'"},
        {21, "Test Layer", "layer 20 has that name"},
        {Layer::UI, "Menus", "it is already 'UI'"},
        {22, "Default", "layer 0 has that name"},
        {32, "Beyond", "Layer 32 cannot be named 'Beyond'"},
        {-1, "Below", "Layer -1 cannot be named 'Below'"},
        {23, "", "Layer 23 cannot be named ''"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Created inside the loop so that an error logged for one case cannot satisfy the next.
        LogCapture log;
        EXPECT_FALSE(LayerMask::SetLayerName(c.layer, c.name));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
    // A refusal changes nothing: layer 21 stays unnamed, the rejected name maps to no layer, and
    // the built-in name is kept.
    EXPECT_EQ(LayerMask::LayerToName(21), "");
    EXPECT_EQ(LayerMask::NameToLayer("Menus"), -1);
    EXPECT_EQ(LayerMask::LayerToName(Layer::UI), "UI");
}

TEST(Core, LayersAndRandomRanges) {
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), Layer::IgnoreRaycast);
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water"}), (1u << 0) | (1u << 4));
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(3), "");  // numbered, unnamed until a game names it
    // A source stuck at 1 tests the upper edge, where scaling alone would give 0 + 1 * 3 = 3 for
    // the integer range, one past its last value.
    Random::SetSource([] { return 1.0f; });
    EXPECT_EQ(Random::Range(2.f, 5.f), 5.f);   // float range includes its upper end
    EXPECT_EQ(Random::Range(0, 3), 2);         // int range never reaches its upper end
    Random::SetSource([] { return 0.0f; });
    EXPECT_EQ(Random::Range(0, 3), 0);
    // Drops the constant source first; with it still in place the draws below would all be 3 and
    // the loop would prove nothing.
    Random::SetSource(nullptr);
    Random::InitState(42);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
    }
}

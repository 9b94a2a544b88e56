// Walk safety: destroying and re-parenting while the runtime walks its lists and the hierarchy.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// Keyed by object name and kept outside the components, so counts of destroyed objects stay
// readable.
std::map<std::string, int> g_updates;
std::vector<std::string> g_calls;

struct Counter : Component {
    void Update() override { ++g_updates[name()]; }
    void OnDisable() override { g_calls.push_back(name() + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(name() + ":OnDestroy"); }
};

// Runs `act` in its Update (or in OnDisable / OnDestroy) once.
struct Actor : Counter {
    // Empty by default, in which case the actor behaves just like a plain counter.
    std::function<void()> onUpdate, onDisable, onDestroy;
    void Update() override {
        Counter::Update();
        // The exchange moves the callback into a local and empties the member before the call. It
        // therefore runs once, and it stays alive while running even if it destroys the very actor
        // that held it.
        if (auto f = std::exchange(onUpdate, nullptr)) f();
    }
    void OnDisable() override {
        // Logs before acting, so the actor's own entry precedes those its callback causes.
        Counter::OnDisable();
        if (auto f = std::exchange(onDisable, nullptr)) f();
    }
    void OnDestroy() override {
        // The log entry comes first here too, ahead of any nested destruction started by the
        // callback.
        Counter::OnDestroy();
        if (auto f = std::exchange(onDestroy, nullptr)) f();
    }
};

class Walks : public ::testing::Test {
protected:
    void SetUp() override {
        g_updates.clear();
        g_calls.clear();
    }
    // o0, o1, actor "k", o3, o4, in update order.
    std::map<std::string, GameObject*> MakeRow() {
        std::map<std::string, GameObject*> row;
        for (std::string n : {"o0", "o1"}) (row[n] = GameObject::Create(n))->AddComponent<Counter>();
        actorObject = row["k"] = GameObject::Create("k");
        actor = actorObject->AddComponent<Actor>();
        for (std::string n : {"o3", "o4"}) (row[n] = GameObject::Create(n))->AddComponent<Counter>();
        Runtime::Get().Tick(0.1f);  // everyone started and updated once
        // Drops the warm-up frame's counts, so the tests measure only their own ticks.
        g_updates.clear();
        return row;
    }
    GameObject* actorObject = nullptr;
    Actor* actor = nullptr;
};
}  // namespace

TEST_F(Walks, DestroyImmediateInUpdateLeavesEveryOtherUpdateRunning) {
    struct Case {
        const char* what;
        std::vector<std::string> destroyed;  // objects the actor destroys at once in its Update
        bool ownComponentOfO4 = false;       // destroy o4's counter instead of its object
    };
    const std::vector<Case> cases = {
        {"an earlier object", {"o0"}},
        {"a later object", {"o3"}},
        {"earlier and later objects", {"o1", "o4"}},
        {"its own object", {"k"}},
        {"a later component", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's objects, so that the names are unique again and the object
        // count starts from zero.
        Runtime::Get().Reset();
        // The framework calls this once per test, not per loop pass, so the logs are cleared by
        // hand.
        SetUp();
        auto row = MakeRow();
        actor->onUpdate = [&] {
            for (const auto& n : c.destroyed) DestroyImmediate(row[n]);
            if (c.ownComponentOfO4) DestroyImmediate(row["o4"]->GetComponent<Counter>());
        };
        // Treats a lost component like a lost object, because either way there is no further
        // update to count.
        auto gone = [&](const std::string& n) {
            return std::find(c.destroyed.begin(), c.destroyed.end(), n) != c.destroyed.end() ||
                   (c.ownComponentOfO4 && n == "o4");
        };
        Runtime::Get().Tick(0.1f);
        for (const auto& [n, go] : row) {
            // Objects before the actor ran before it; the actor ran; later ones only if still there.
            bool ranBefore = n == "o0" || n == "o1" || n == "k";
            // An update that already happened is not undone: destroying o0 still leaves it at 1,
            // while destroying o3 leaves it at 0. The actor counts itself before its callback
            // runs, so it has 1 even when it destroys itself.
            EXPECT_EQ(g_updates[n], (!gone(n) || ranBefore) ? 1 : 0) << n;
        }
        Runtime::Get().Tick(0.1f);
        for (const auto& [n, go] : row) {
            if (!gone(n)) {
                // Survivors gain one update per frame, so 2 shows that none was skipped or run
                // twice after the lists were changed.
                EXPECT_EQ(g_updates[n], 2) << n;
            }
        }
        // Losing only a component leaves its object in place, so that case still expects 5 - 0 =
        // 5.
        EXPECT_EQ(Runtime::Get().objects().size(), 5 - c.destroyed.size());
    }
}

TEST_F(Walks, DestroyedObjectsLeaveTheListsAtOnceAndHandlesReadEmpty) {
    auto row = MakeRow();
    Ref<GameObject> o3 = row["o3"];
    // A reference to the base type must empty as well when the derived component is destroyed.
    Ref<Component> counter = row["o1"]->GetComponent<Counter>();
    DestroyImmediate(row["o3"]);
    DestroyImmediate(row["o1"]->GetComponent<Counter>());
    EXPECT_FALSE(o3);
    EXPECT_FALSE(counter);
    EXPECT_EQ(GameObject::Find("o3"), nullptr);
    EXPECT_EQ(row["o1"]->GetComponent<Counter>(), nullptr);
    // Five objects minus o3; o1 lost a component but stays. This is checked before the tick, so
    // the destroyed object must already be left out.
    EXPECT_EQ(Runtime::Get().objects().size(), 4u);
    EXPECT_EQ(Runtime::Get().RootObjects(Runtime::Get().activeScene()).size(), 4u);
    Runtime::Get().Tick(0.1f);  // the gaps close at the end of the frame
    EXPECT_EQ(row["o1"]->components().size(), 1u);  // only the transform
    EXPECT_EQ(g_updates["o0"], 1);
    EXPECT_EQ(g_updates["o4"], 1);
    // Closing the gaps must keep the creation order, since updates follow it.
    EXPECT_EQ(Runtime::Get().objects(), (std::vector<GameObject*>{row["o0"], row["o1"], row["k"], row["o4"]}));
}

TEST_F(Walks, SetParentInUpdateKeepsTheWalkWhole) {
    auto row = MakeRow();
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    actor->onUpdate = [&] {
        // Re-parenting changes the hierarchy but must not move o4 in the update list: it is still
        // ahead of the walk and runs once.
        row["o4"]->transform()->SetParent(actorObject->transform());  // a later object under the actor
        actorObject->transform()->SetParent(row["o0"]->transform());  // the actor under an earlier one
        row["o3"]->transform()->SetParent(hidden->transform());       // a later object out of sight
    };
    Runtime::Get().Tick(0.1f);
    // Comparing the whole map also catches o3: it was hidden before its turn, so its name has no
    // entry at all. The actor has 1 although it moved under an object that had already updated.
    EXPECT_EQ(g_updates, (std::map<std::string, int>{{"o0", 1}, {"o1", 1}, {"k", 1}, {"o4", 1}}));
    EXPECT_EQ(row["o4"]->transform()->root(), row["o0"]->transform());
    EXPECT_FALSE(row["o3"]->activeInHierarchy());
}

TEST_F(Walks, SetParentDuringDeactivationLeavesTheMovedChildActive) {
    GameObject* parent = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", parent->transform());
    GameObject* b = GameObject::Create("b", parent->transform());
    GameObject* c = GameObject::Create("c", parent->transform());
    // Runs while the deactivation is going through the children of p, and takes the next child out
    // of the list being walked.
    a->AddComponent<Actor>()->onDisable = [&] { b->transform()->SetParent(nullptr); };
    b->AddComponent<Counter>();
    c->AddComponent<Counter>();
    parent->SetActive(false);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_TRUE(b->GetComponent<Counter>()->isActiveAndEnabled());
    EXPECT_FALSE(c->activeInHierarchy());
    // b is missing because it had left the subtree before its turn. c is present, so the shorter
    // child list did not make the walk skip it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:OnDisable", "c:OnDisable"}));
}

TEST_F(Walks, SetParentIntoOrOutOfADyingSubtreeIsRefused) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("child", parent->transform());
    GameObject* outsider = GameObject::Create("outsider");
    outsider->AddComponent<Counter>();
    auto* dying = child->AddComponent<Actor>();
    // Both moves are tried while p is being torn down, one into the dying subtree and one out of
    // it.
    dying->onDestroy = [&] {
        outsider->transform()->SetParent(parent->transform());  // would be left under a freed parent
        child->transform()->SetParent(nullptr);                 // its callbacks have run: it goes too
    };
    LogCapture log;
    Ref<GameObject> childRef = child;
    // Only marks the object; the callback and its warnings come during the tick below, while the
    // log capture is active.
    Destroy(parent);
    Runtime::Get().Tick(0.1f);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(outsider->transform()->parent(), nullptr);
    EXPECT_TRUE(outsider->activeInHierarchy());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot change the parent of outsider while p is being destroyed"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot change the parent of child while child is being destroyed"));
    Runtime::Get().Tick(0.1f);
    // One update from each of the two ticks: the refused move left the outsider fully working.
    EXPECT_EQ(g_updates["outsider"], 2);

    // Outside a destruction, moving an object under one marked for the end of the frame takes it along.
    GameObject* doomed = GameObject::Create("doomed");
    Ref<GameObject> joiner = GameObject::Create("joiner");
    Destroy(doomed);
    // Accepted, since the destruction has only been scheduled. The joiner is then part of the
    // subtree when the frame ends.
    joiner->transform()->SetParent(doomed->transform());
    Runtime::Get().Tick(0.1f);
    EXPECT_FALSE(joiner);
}

TEST_F(Walks, OnDestroyThatDestroysPartOfItsOwnSubtreeAtOnce) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("child", parent->transform());
    GameObject::Create("grandchild", child->transform())->AddComponent<Counter>();
    // Starts a second, nested destruction of the child while the parent's own is still under way,
    // so two walks cover the same objects.
    parent->AddComponent<Actor>()->onDestroy = [&] { DestroyImmediate(child); };
    child->AddComponent<Counter>();
    DestroyImmediate(parent);
    EXPECT_TRUE(Runtime::Get().objects().empty());
    // Each OnDestroy once, whoever's destruction reached it first.
    std::sort(g_calls.begin(), g_calls.end());
    // Three objects with two callbacks each make six entries; a repeated callback would add a
    // seventh and fail the comparison.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child:OnDestroy", "child:OnDisable", "grandchild:OnDestroy",
                                                 "grandchild:OnDisable", "p:OnDestroy", "p:OnDisable"}));
    // The end-of-frame cleanup must also cope with lists whose entries are all gone.
    Runtime::Get().Tick(0.1f);
}

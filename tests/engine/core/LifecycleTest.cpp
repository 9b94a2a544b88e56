/*
 * Drives objects through creation, activation, frames, scene loads and destruction, and compares
 * the callbacks that ran with the expected order. A recording component appends its id and the
 * callback name to one shared log, which the fixture empties before each test. Creation and
 * activation act at once, while Start, the updates and deferred destruction need a tick of the
 * runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// Kept outside the components so that entries written during destruction can still be read
// afterwards.
std::vector<std::string> g_calls;

struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { g_calls.push_back(id + ":Awake"); }
    void OnEnable() override { g_calls.push_back(id + ":OnEnable"); }
    void Start() override { g_calls.push_back(id + ":Start"); }
    void Update() override { g_calls.push_back(id + ":Update"); }
    void LateUpdate() override { g_calls.push_back(id + ":LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ":OnDestroy"); }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};
}  // namespace

TEST_F(Lifecycle, RunsInOrderAndDestroysAtEndOfFrame) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Runtime::Get().Tick(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));

    g_calls.clear();
    Ref<GameObject> ref(go);
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Runtime::Get().Tick(0.1f);
    // Start is absent because it already ran in the first frame. The doomed object still gets both
    // updates, since destruction waits until they are over.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(Lifecycle, InactiveObjectWaitsForAwakeAndDisableCycles) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    r->SetEnabled(false);
    r->SetEnabled(true);
    EXPECT_EQ(g_calls.back(), "r:OnEnable");
    // Indexes 0 and 1 hold Awake and OnEnable from the activation, so the disable lands at 2 and
    // the re-enable at 3, without a second Awake.
    EXPECT_EQ(g_calls[2], "r:OnDisable");
    go->SetActive(false);
    Runtime::Get().Tick(0.1f);
    EXPECT_EQ(g_calls.back(), "r:OnDisable");  // no Start or Update while inactive
}

TEST_F(Lifecycle, ParentDeactivationReachesChildrenAndDestroyTakesSubtree) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>("c");
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays set; only the combined state through its parent turned false.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(g_calls.back(), "c:OnDisable");
    Ref<GameObject> childRef(child);
    Destroy(parent);
    Runtime::Get().Tick(0.1f);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(g_calls.back(), "c:OnDestroy");
}

TEST_F(Lifecycle, BuildScopeDefersAwakeUntilFieldsAreSet) {
    struct ReadsField : Component {
        int value = 0;
        // Starts at -1 so that an Awake that did not run differs from one that read the default 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Runtime::Get().RegisterTemplate("thing", [] {
        GameObject* go = GameObject::Create("thing");
        // On an active object AddComponent normally runs Awake before it returns, which would read
        // 0 here. Instantiate holds Awake back until the template function has finished, so it
        // sees 7.
        go->AddComponent<ReadsField>()->value = 7;
        return go;
    });
    GameObject* made = Runtime::Get().Instantiate("thing", Vector3(1, 2, 3), Quaternion::identity());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<ReadsField>()->seenInAwake, 7);
    EXPECT_EQ(made->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(Lifecycle, SceneLoadKeepsOnlyPersistentObjects) {
    Runtime& rt = Runtime::Get();
    int built = 0;
    rt.RegisterScene("Second", [&] {
        ++built;
        GameObject::Create("fromSecond");
    });
    GameObject* keep = GameObject::Create("keep");
    DontDestroyOnLoad(keep);
    Ref<GameObject> lose(GameObject::Create("lose"));
    rt.LoadScene("Second");
    rt.Tick(0.1f);
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(lose);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_NE(GameObject::Find("fromSecond"), nullptr);
    EXPECT_EQ(rt.activeSceneName(), "Second");
}

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
struct Waiter : Component {
    int resumedFrame = -1;
    int startedFrame = -1;
    int steps = 0;
    bool flag = false;
    Routine WaitSeconds(float s) {
        startedFrame = Time::frameCount();
        co_await WaitForSeconds(s);
        resumedFrame = Time::frameCount();
    }
    Routine Frames() {
        ++steps;
        co_await NextFrame();
        ++steps;
        co_await NextFrame();
        ++steps;
    }
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        resumedFrame = Time::frameCount();
    }
    Routine Child() { co_await WaitForSeconds(0.3f); }
    Routine Parent() {
        co_await Child();
        resumedFrame = Time::frameCount();
    }
};
}  // namespace

TEST(Routines, WaitForSecondsResumesInTheRightFrame) {
    HeadlessRunner run(0.1f);
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    run.RunFrames(1);  // frame 1, time 0.1
    w->StartCoroutine(w->WaitSeconds(1.6f));
    EXPECT_EQ(w->startedFrame, 1);
    run.RunFrames(15);  // frame 16, time 1.6: 1.5 s elapsed
    EXPECT_EQ(w->resumedFrame, -1);
    run.RunFrames(1);  // frame 17, time 1.7: 1.6 s elapsed
    EXPECT_EQ(w->resumedFrame, 17);
}

TEST(Routines, ScaledWaitsFollowTimeScaleRealWaitsDoNot) {
    HeadlessRunner run(0.1f);
    struct Both : Component {
        bool scaled = false, real = false;
        Routine S() { co_await WaitForSeconds(0.5f); scaled = true; }
        Routine R() { co_await WaitForSecondsRealtime(0.5f); real = true; }
    };
    auto* b = GameObject::Create("b")->AddComponent<Both>();
    Time::SetTimeScale(0);
    b->StartCoroutine(b->S());
    b->StartCoroutine(b->R());
    run.RunFrames(6);
    EXPECT_TRUE(b->real);
    EXPECT_FALSE(b->scaled);
}

TEST(Routines, FramesUntilAndNestedWaits) {
    HeadlessRunner run(0.1f);
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Frames());
    EXPECT_EQ(w->steps, 1);  // runs to its first wait at once
    run.RunFrames(1);
    EXPECT_EQ(w->steps, 2);
    run.RunFrames(1);
    EXPECT_EQ(w->steps, 3);
    EXPECT_EQ(w->RunningRoutineCount(), 0u);

    w->StartCoroutine(w->Until());
    run.RunFrames(3);
    EXPECT_EQ(w->resumedFrame, -1);
    w->flag = true;
    run.RunFrames(1);
    EXPECT_EQ(w->resumedFrame, Time::frameCount());

    w->resumedFrame = -1;
    w->StartCoroutine(w->Parent());
    run.RunFrames(2);
    EXPECT_EQ(w->resumedFrame, -1);
    run.RunFrames(2);
    EXPECT_NE(w->resumedFrame, -1);
}

TEST(Routines, DeactivationStopsRoutinesAndDelayedCalls) {
    HeadlessRunner run(0.1f);
    GameObject* go = GameObject::Create("w");
    auto* w = go->AddComponent<Waiter>();
    int invoked = 0;
    w->RegisterMessage("Ping", [&] { ++invoked; });
    w->StartCoroutine(w->WaitSeconds(0.2f));
    w->Invoke("Ping", 0.2f);
    EXPECT_TRUE(w->IsInvoking("Ping"));
    go->SetActive(false);
    EXPECT_FALSE(w->IsInvoking("Ping"));
    go->SetActive(true);
    run.RunFrames(5);
    EXPECT_EQ(w->resumedFrame, -1);
    EXPECT_EQ(invoked, 0);

    LogCapture log;
    go->SetActive(false);
    EXPECT_FALSE(w->StartCoroutine(w->WaitSeconds(0.1f)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST(Routines, DisablingTheComponentAloneKeepsRoutinesAndStopCancels) {
    HeadlessRunner run(0.1f);
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->WaitSeconds(0.2f));
    w->SetEnabled(false);
    run.RunFrames(3);
    EXPECT_NE(w->resumedFrame, -1);

    w->resumedFrame = -1;
    RoutineHandle h = w->StartCoroutine(w->WaitSeconds(0.2f));
    EXPECT_TRUE(w->IsRoutineRunning(h));
    w->StopCoroutine(h);
    EXPECT_FALSE(w->IsRoutineRunning(h));
    run.RunFrames(3);
    EXPECT_EQ(w->resumedFrame, -1);
}

TEST(Routines, InvokeAndRepeatingAndCancel) {
    HeadlessRunner run(0.1f);
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    int once = 0, rep = 0;
    w->RegisterMessage("Once", [&] { ++once; });
    w->RegisterMessage("Rep", [&] { ++rep; });
    w->Invoke("Once", 0.25f);
    w->InvokeRepeating("Rep", 0.1f, 0.2f);
    run.RunFrames(2);
    EXPECT_EQ(once, 0);
    run.RunFrames(1);
    EXPECT_EQ(once, 1);
    run.RunFrames(7);  // t = 1.0: 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(rep, 5);
    w->CancelInvoke("Rep");
    run.RunFrames(5);
    EXPECT_EQ(rep, 5);
    EXPECT_EQ(once, 1);
}

TEST(Routines, RoutineThatDestroysItsOwnObjectEndsCleanly) {
    HeadlessRunner run(0.1f);
    struct SelfKill : Component {
        int* dtorCount;
        Routine R() {
            struct Guard {
                int* c;
                ~Guard() { ++*c; }
            } g{dtorCount};
            co_await NextFrame();
            Destroy(gameObject());
            co_await NextFrame();
            ADD_FAILURE() << "resumed after its object was destroyed";
        }
    };
    int dtors = 0;
    auto* s = GameObject::Create("s")->AddComponent<SelfKill>();
    s->dtorCount = &dtors;
    s->StartCoroutine(s->R());
    run.RunFrames(4);
    EXPECT_EQ(dtors, 1);  // the frame was destroyed, locals cleaned up
    EXPECT_EQ(GameObject::Find("s"), nullptr);
}

namespace {
// Counts its destruction: a local or a parameter whose destructor shows a frame was cleaned up.
struct Guard {
    int* count = nullptr;
    Guard(int* c) : count(c) {}
    Guard(Guard&& o) noexcept : count(std::exchange(o.count, nullptr)) {}
    ~Guard() {
        if (count) ++*count;
    }
};

// Kept outside the component, which may be gone by the time they are read.
struct NestRecord {
    int parentCleanups = 0, childCleanups = 0, grandchildCleanups = 0;
    bool childResumed = false, parentResumed = false;
    std::vector<std::string> results;
} g_nest;

struct Nest : Component {
    int& parentCleanups = g_nest.parentCleanups;
    int& childCleanups = g_nest.childCleanups;
    int& grandchildCleanups = g_nest.grandchildCleanups;
    bool& childResumed = g_nest.childResumed;
    bool& parentResumed = g_nest.parentResumed;
    std::vector<std::string>& results = g_nest.results;

    Routine Grandchild() {
        Guard g{&grandchildCleanups};
        co_await WaitForSeconds(10.f);
    }
    Routine LongChild() {
        Guard g{&childCleanups};
        co_await WaitForSeconds(0.3f);
        childResumed = true;
        co_await Grandchild();
    }
    Routine Parent() {
        Guard g{&parentCleanups};
        co_await LongChild();
        parentResumed = true;
    }

    RoutineOf<int> Count(int frames) {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        co_return frames * 10;
    }
    RoutineOf<std::string> Describe() {
        int a = co_await Count(2);
        int b = co_await Count(0);  // ends without waiting: the parent goes on in the same frame
        co_return std::to_string(a) + "+" + std::to_string(b);
    }
    Routine Collect() {
        results.push_back(co_await Describe());
        results.push_back(std::to_string(co_await Count(1)));
    }
    Routine Unstarted(Guard g) {
        Guard moved = std::move(g);
        co_await NextFrame();
    }
};
}  // namespace

TEST(Routines, StoppingAParentStopsTheChildItAwaits) {
    struct Case {
        const char* how;
        std::function<void(Nest*, RoutineHandle)> stop;
    };
    const std::vector<Case> cases = {
        {"StopCoroutine", [](Nest* n, RoutineHandle h) { n->StopCoroutine(h); }},
        {"StopAllCoroutines", [](Nest* n, RoutineHandle) { n->StopAllCoroutines(); }},
        {"deactivating the object", [](Nest* n, RoutineHandle) { n->gameObject()->SetActive(false); }},
        {"destroying the component", [](Nest* n, RoutineHandle) { DestroyImmediate(n); }},
        {"destroying the object at the frame end", [](Nest* n, RoutineHandle) { Destroy(n->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Runtime::Get().Reset();
        g_nest = {};
        HeadlessRunner run(0.1f);
        auto* n = GameObject::Create("n")->AddComponent<Nest>();
        RoutineHandle h = n->StartCoroutine(n->Parent());
        EXPECT_EQ(n->RunningRoutineCount(), 1u);  // the child runs inside its parent, not beside it
        run.RunFrames(1);
        EXPECT_EQ(g_nest.childCleanups, 0);
        c.stop(n, h);
        run.RunFrames(1);  // the frame ends (a deferred destroy takes effect)
        EXPECT_EQ(g_nest.parentCleanups, 1);
        EXPECT_EQ(g_nest.childCleanups, 1);  // the child's frame went with its parent's
        run.RunFrames(5);
        EXPECT_FALSE(g_nest.childResumed);
        EXPECT_FALSE(g_nest.parentResumed);
        EXPECT_EQ(g_nest.childCleanups, 1);
    }
}

TEST(Routines, AChainGoesOnThroughItsDeepestChildAndEndsTogether) {
    g_nest = {};
    HeadlessRunner run(0.1f);
    auto* n = GameObject::Create("n")->AddComponent<Nest>();
    RoutineHandle h = n->StartCoroutine(n->Parent());
    run.RunFrames(4);  // the child's 0.3 s are over: it now awaits the grandchild
    EXPECT_TRUE(n->childResumed);
    EXPECT_TRUE(n->IsRoutineRunning(h));
    n->StopCoroutine(h);
    EXPECT_EQ(n->grandchildCleanups, 1);
    EXPECT_EQ(n->childCleanups, 1);
    EXPECT_EQ(n->parentCleanups, 1);
    EXPECT_FALSE(n->IsRoutineRunning(h));
    EXPECT_EQ(n->RunningRoutineCount(), 0u);
}

TEST(Routines, ARoutineReturnsItsValueToTheOneAwaitingIt) {
    g_nest = {};
    HeadlessRunner run(0.1f);
    auto* n = GameObject::Create("n")->AddComponent<Nest>();
    n->StartCoroutine(n->Collect());
    run.RunFrames(1);
    EXPECT_TRUE(n->results.empty());
    run.RunFrames(1);  // Count(2) done, Count(0) at once: Describe ends this frame
    EXPECT_EQ(n->results, (std::vector<std::string>{"20+0"}));
    run.RunFrames(1);
    EXPECT_EQ(n->results, (std::vector<std::string>{"20+0", "10"}));
    EXPECT_EQ(n->RunningRoutineCount(), 0u);

    // A valued routine can be started on its own; its value is dropped.
    RoutineHandle h = n->StartCoroutine(n->Count(1));
    EXPECT_TRUE(n->IsRoutineRunning(h));
    run.RunFrames(1);
    EXPECT_FALSE(n->IsRoutineRunning(h));
}

TEST(Routines, TheRoutineObjectOwnsItsFrame) {
    static_assert(!std::is_copy_constructible_v<Routine> && !std::is_copy_assignable_v<Routine>);
    static_assert(std::is_nothrow_move_constructible_v<Routine>);
    HeadlessRunner run(0.1f);
    auto* n = GameObject::Create("n")->AddComponent<Nest>();
    int cleanups = 0;
    {
        Routine r = n->Unstarted(Guard{&cleanups});
        Routine moved = std::move(r);
        EXPECT_FALSE(r.valid());  // NOLINT: reading the moved-from routine is the point
        EXPECT_TRUE(moved.valid());
        EXPECT_EQ(cleanups, 0);
    }
    EXPECT_EQ(cleanups, 1);  // destroying the owner destroyed the frame, never run, and its parameter

    // Assigning over a routine destroys the frame it held.
    Routine a = n->Unstarted(Guard{&cleanups});
    a = n->Unstarted(Guard{&cleanups});
    EXPECT_EQ(cleanups, 2);

    // A started routine belongs to its component: destroying the component cleans it up.
    int started = 0;
    n->StartCoroutine(n->Unstarted(Guard{&started}));
    EXPECT_EQ(started, 0);
    DestroyImmediate(n->gameObject());
    EXPECT_EQ(started, 1);

    // Refused on an inactive object: the routine is destroyed unrun.
    GameObject* off = GameObject::Create("off");
    auto* idle = off->AddComponent<Nest>();
    off->SetActive(false);
    LogCapture log;
    int refused = 0;
    EXPECT_FALSE(idle->StartCoroutine(idle->Unstarted(Guard{&refused})));
    EXPECT_EQ(refused, 1);
}

namespace {
// State shared between a routine and whoever answers it, the way a request/answer routine holds it.
struct Answer {
    bool done = false;
    std::string text;
};

struct Asker : Component {
    std::vector<std::string> heard;
    // Conditions that own their captures, named before the co_await, followed by further waits:
    // the wait keeps its own copy alive across frames and lets it go when the routine ends.
    Routine Ask(std::shared_ptr<Answer> first, std::shared_ptr<Answer> second) {
        auto firstAnswered = [first, tag = std::string("first answer, long enough to live on the heap")] {
            return first->done && !tag.empty();
        };
        co_await WaitUntil(firstAnswered);
        heard.push_back(first->text);
        Answer* plain = second.get();
        co_await WaitUntil([plain] { return plain->done; });  // nothing to destroy: fine as a temporary
        heard.push_back(second->text);
        auto countdown = [second, n = std::make_shared<int>(2)]() mutable { return --*n > 0; };
        co_await WaitWhile(countdown);
        heard.push_back("after");
        co_await NextFrame();
        heard.push_back("end");
    }
};

template <typename F>
concept AcceptedAsCondition = requires(F&& f) { WaitUntil(std::forward<F>(f)); } &&
                              requires(F&& f) { WaitWhile(std::forward<F>(f)); };
}  // namespace

TEST(Routines, ConditionsThatOwnCapturesMustBeNamedBeforeTheWait) {
    // g++ 12 destroys an owning temporary of a co_await expression twice; such conditions do not compile.
    auto owning = [s = std::string("x")] { return !s.empty(); };
    auto plain = [p = static_cast<int*>(nullptr)] { return p == nullptr; };
    static_assert(!AcceptedAsCondition<decltype(owning)>);
    static_assert(!AcceptedAsCondition<std::function<bool()>>);
    static_assert(AcceptedAsCondition<decltype(owning)&>);
    static_assert(AcceptedAsCondition<const std::function<bool()>&>);
    static_assert(AcceptedAsCondition<decltype(plain)>);
    static_assert(!AcceptedAsCondition<int>);
    EXPECT_TRUE(owning() && plain());
}

TEST(Routines, AWaitKeepsItsConditionAliveAcrossFrames) {
    struct Case {
        const char* when;
        int firstAt, secondAt;  // frame in which each answer comes; 0: before the routine starts
    };
    const std::vector<Case> cases = {
        {"answers come frames later", 3, 6},
        {"answers are there before the waits begin", 0, 0},
        {"the first at once, the second later", 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Runtime::Get().Reset();
        HeadlessRunner run(0.1f);
        auto* a = GameObject::Create("a")->AddComponent<Asker>();
        auto first = std::make_shared<Answer>();
        auto second = std::make_shared<Answer>();
        auto answer = [&](int frame) {
            if (frame == c.firstAt) *first = {true, "yes"};
            if (frame == c.secondAt) *second = {true, "granted"};
        };
        answer(0);
        RoutineHandle h = a->StartCoroutine(a->Ask(first, second));
        int firstHeard = -1, secondHeard = -1;
        for (int frame = 1; frame <= 15; ++frame) {
            answer(frame);
            run.RunFrames(1);
            if (firstHeard < 0 && !a->heard.empty()) firstHeard = frame;
            if (secondHeard < 0 && a->heard.size() >= 2) secondHeard = frame;
            if (firstHeard < 0) {
                EXPECT_GE(first.use_count(), 2);  // the waiting condition holds its capture
            }
        }
        EXPECT_EQ(a->heard, (std::vector<std::string>{"yes", "granted", "after", "end"}));
        EXPECT_EQ(firstHeard, std::max(c.firstAt, 1));  // a wait never ends in the frame it began
        EXPECT_EQ(secondHeard, std::max(c.secondAt, firstHeard + 1));
        EXPECT_FALSE(a->IsRoutineRunning(h));
        // The ended frame let go of every capture: nothing else holds the answers.
        EXPECT_EQ(first.use_count(), 1);
        EXPECT_EQ(second.use_count(), 1);
    }
}

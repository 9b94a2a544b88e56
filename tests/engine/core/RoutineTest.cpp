#include <gtest/gtest.h>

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
        co_await StartCoroutine(Child());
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

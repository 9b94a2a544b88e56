// Tweens: timing, easing, completion, killing, and targets that disappear.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using namespace engine;

namespace {
// 1/8 s frames add up exactly in binary floating point.
constexpr float kFrame = 0.125f;

// Gives each test a fresh object whose canvas group starts at alpha 0, and a runner that moves
// time on by one fixed frame at a time. Durations in the tests are multiples of that frame: 1 s is
// eight frames and 0.5 s is four.
class TweenFixture : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the runner already exists when the first object
    // is created.
    void SetUp() override {
        go = GameObject::Create("Overlay");
        group = go->AddComponent<CanvasGroup>();
        group->SetAlpha(0);
    }
    GameObject* go = nullptr;
    CanvasGroup* group = nullptr;
    HeadlessRunner runner{kFrame};
};
}  // namespace

TEST(Easing, CurvesStartAtZeroEndAtOneAndBendAsNamed) {
    struct Case {
        Ease ease;
        float atHalf;
        float atQuarter;
    };
    // The values follow from the formulas. At a quarter, OutQuad is 1 - 0.75 * 0.75 = 0.4375, and
    // InOutCubic is 4 * 0.25 * 0.25 * 0.25 = 4 / 64.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.25f},
        {Ease::InQuad, 0.25f, 0.0625f},
        {Ease::OutQuad, 0.75f, 0.4375f},
        {Ease::InOutQuad, 0.5f, 0.125f},
        {Ease::InSine, 1 - std::cos(0.25f * 3.14159265f), 1 - std::cos(0.125f * 3.14159265f)},
        {Ease::OutSine, std::sin(0.25f * 3.14159265f), std::sin(0.125f * 3.14159265f)},
        {Ease::InOutSine, 0.5f, 0.5f * (1 - std::cos(0.25f * 3.14159265f))},
        {Ease::InCubic, 0.125f, 1.0f / 64},
        {Ease::OutCubic, 0.875f, 1 - 27.0f / 64},
        {Ease::InOutCubic, 0.5f, 4.0f / 64},
    };
    for (const Case& c : cases) {
        // Names the failing curve, as the checks below share the same lines for all cases.
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1), 1, 1e-6);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 2.0f), 1, 1e-6);  // clamped
    }
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 1), 1, 1e-5);
}

TEST_F(TweenFixture, AlphaReachesItsEndExactlyAndCompletesOnce) {
    int completed = 0;
    Tween t = Tween::Alpha(group, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_TRUE(t.IsActive());
    runner.RunFrames(1);  // made between frames: the next frame is its first step
    EXPECT_NEAR(group->alpha(), 0.125f, 1e-5);
    // Four of eight frames have now run, so the linear tween is at one half.
    runner.RunFrames(3);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5);
    runner.RunFrames(3);
    // Seven frames have run, 0.875 s of 1 s, so the callback must still be waiting.
    EXPECT_EQ(completed, 0);
    runner.RunFrames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    // More frames after the end must neither call the callback again nor bring the tween back.
    runner.RunFrames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenFixture, StartValueIsTakenWhenTheDelayEnds) {
    // The delay takes two frames and the tween itself four.
    Tween::Alpha(group, 1.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    runner.RunFrames(1);
    group->SetAlpha(0.5f);  // changed during the delay: the tween starts from here
    runner.RunFrames(1);    // the delay ends exactly with this frame
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    runner.RunFrames(2);
    // Halfway from the new start: 0.5 + 0.5 * 0.5 = 0.75. A start value read at creation would
    // have given 0.5.
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-5);
    runner.RunFrames(2);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(TweenFixture, UnscaledTweensRunWhileTheGameIsPaused) {
    GameObject* other = GameObject::Create("Other");
    auto* paused = other->AddComponent<CanvasGroup>();
    paused->SetAlpha(0);
    Tween::Alpha(group, 1.0f, 0.5f).SetUnscaledTime();
    Tween::Alpha(paused, 1.0f, 0.5f);
    Time::SetTimeScale(0);
    // Six frames are more than the four the unscaled tween needs, while scaled time does not move
    // at all.
    runner.RunFrames(6);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(paused->alpha(), 0.0f);
    // The scale is global, so setting it back lets the second tween run and also keeps the pause
    // out of later tests.
    Time::SetTimeScale(1);
    // Exactly the full duration of 0.5 s, so the tween finishes here with nothing lost or gained
    // during the pause.
    runner.RunFrames(4);
    EXPECT_FLOAT_EQ(paused->alpha(), 1.0f);
}

TEST_F(TweenFixture, ATweenOnADestroyedTargetIsDroppedWithoutCompleting) {
    int completed = 0;
    Tween t = Tween::Alpha(group, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    runner.RunFrames(3);
    Destroy(go);
    // Well past the five frames the tween had left, so a callback that still fired would be
    // noticed.
    runner.RunFrames(20);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // A tween made for a target that is already gone does nothing either.
    Tween::Move(static_cast<Transform*>(nullptr), Vector3::one(), 1.0f).OnComplete([&] { ++completed; });
    // With a null target the callback must stay silent too, even long after the duration has
    // passed.
    runner.RunFrames(20);
    EXPECT_EQ(completed, 0);
    // Killing through a stale handle is harmless.
    t.Kill(true);
}

TEST_F(TweenFixture, KillStopsInPlaceOrFinishes) {
    int completed = 0;
    Tween a = Tween::Alpha(group, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    runner.RunFrames(3);
    // Without an argument the tween stops where it is: three of eight frames give 0.375, and the
    // callback is not called.
    a.Kill();
    const float stopped = group->alpha();
    runner.RunFrames(10);
    EXPECT_FLOAT_EQ(group->alpha(), stopped);
    EXPECT_NEAR(stopped, 0.375f, 1e-5);
    EXPECT_EQ(completed, 0);

    Tween::Alpha(group, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    Tween::Scale(go->transform(), Vector3(2, 2, 2), 1.0f);
    EXPECT_TRUE(Tween::IsTweening(group));
    // Kills by target and returns how many tweens were hit. Passing true jumps to the end value
    // and calls the callback at once, without a frame. The scale tween belongs to the transform, a
    // different target on the same object, so it is not counted.
    EXPECT_EQ(Tween::Kill(group, true), 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsTweening(group));
    EXPECT_TRUE(Tween::IsTweening(go->transform()));
}

TEST_F(TweenFixture, MovesAndScalesOfObjectsAndRectangles) {
    RectTransform* rt = UiFactory::CreateElement("Bar", nullptr);
    rt->SetAnchoredPosition({0, 0});
    Tween::Move(rt, Vector2(100, -50), 0.5f).SetEase(Ease::InOutQuad);
    Tween::Move(go->transform(), Vector3(1, 2, 3), 0.5f);
    // A second tween on the same transform does not replace the first, since both must reach their
    // ends below. The same goes for the two on the rectangle.
    Tween::Scale(go->transform(), Vector3(0.5f, 0.5f, 0.5f), 0.5f);
    Tween::SizeDelta(rt, Vector2(1200, 40), 0.5f);
    runner.RunFrames(2);
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-4);  // halfway in time is halfway for in-out
    runner.RunFrames(2);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(100, -50));
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(go->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(rt->sizeDelta(), Vector2(1200, 40));
}

TEST_F(TweenFixture, CompletionMayStartTheNextTween) {
    std::vector<std::string> order;
    Tween::Alpha(group, 1.0f, 0.25f).OnComplete([&] {
        order.push_back("in");
        // Made from inside a callback, while the tweens are being stepped, so adding one at that
        // moment must not disturb the update.
        Tween::Alpha(group, 0.0f, 0.25f).OnComplete([&] { order.push_back("out"); });
    });
    // Two frames of 0.125 s finish the first tween and start the second.
    runner.RunFrames(2);
    EXPECT_EQ(order, std::vector<std::string>{"in"});
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);  // the next tween, made this frame, waits for the next
    runner.RunFrames(1);
    EXPECT_NEAR(group->alpha(), 0.25f, 1e-5);  // halfway with the default OutQuad: 3/4 of the way down
    runner.RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"in", "out"}));
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

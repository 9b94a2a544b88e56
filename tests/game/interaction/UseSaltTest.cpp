// The salt tool's animation: the carry to the tank's salt point, the pour, the per-frame puff and
// the end event that lets taps act again after salting.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/ParticleSystem.h"
#include "game/aquarium/TankController.h"
#include "game/interaction/UseSalt.h"
#include "game/session/TapActions.h"
#include "tests/game/aquarium/TankTestKit.h"

namespace {

using engine::GameObject;
using engine::Vector3;

struct SaltScene {
    // Members are initialised in the order they are declared, so the tank must stay ahead of
    // point, which is created as a child of the tank's object.
    tanktest::BareTank tank = tanktest::MakeBareTank();
    GameObject* rig = GameObject::Create("Rig");
    GameObject* point = GameObject::Create("PutSaltPoint", tank.object->transform());
    GameObject* model = nullptr;
    game::UseSalt* salt = nullptr;

    explicit SaltScene(float speedOfDelete = 1.0f) {
        engine::BuildScope build;
        rig->transform()->SetPosition({0, 1, -2});
        point->transform()->SetLocalPosition({0.1f, 0.4f, 0});
        // The parts are read, changed in one place and wired back, so the tank's other parts stay
        // as they were.
        auto parts = tank.controller->GetParts();
        parts.putSaltTransform = point->transform();
        tank.controller->Wire(std::move(parts));
        GameObject* tool = GameObject::Create("SaltTool", rig->transform());
        tool->transform()->SetLocalPosition({0.2f, -0.1f, 0.5f});
        salt = tool->AddComponent<game::UseSalt>();
        salt->speedOfDelete = speedOfDelete;
        auto* grains = GameObject::Create("Grains", tool->transform())->AddComponent<engine::ParticleSystem>();
        // The grains must not start by themselves: the first test takes isPlaying() as the sign
        // that the carry is over and the pour has begun.
        grains->main().playOnAwake = false;
        salt->saltParticle = grains;
        model = GameObject::Create("Model", tool->transform());
        // Hidden at first, so that a visible model can be put down to StartUseSalt.
        model->SetActive(false);
        salt->saltModel = model;
    }
    engine::Transform* tool() const { return salt->transform(); }
};

TEST(UseSalt, CarriesPoursPuffsPerFrameAndComesBackBeforeTheEndEvent) {
    // The puff grows while its timer is at most 0.07 s: the frame time decides how many frames.
    struct Case {
        float frame;
        int growFrames;
        float speed;
    };
    // At 1/60 s the timer reads 0, 0.017, 0.033, 0.05 and 0.067 before passing 0.07, which gives 5
    // growing frames. At 0.03 s it reads 0, 0.03 and 0.06, which gives 3. The last case halves the
    // speed, which changes the size of a step but not the number of frames.
    for (const Case c : {Case{1.0f / 60.0f, 5, 1.0f}, Case{0.03f, 3, 1.0f}, Case{0.03f, 3, 0.5f}}) {
        SCOPED_TRACE(c.frame);
        engine::Runtime::Get().Reset();
        engine::HeadlessRunner runner(c.frame);
        SaltScene s(c.speed);
        runner.RunFrames(1);
        int raised = 0;
        engine::Action<> end;
        end.Add([&] { ++raised; });
        ASSERT_TRUE(s.salt->StartUseSalt(&end, s.tank.controller));
        EXPECT_TRUE(s.model->activeSelf()) << "the bag shows while it is used";
        EXPECT_EQ(s.tool()->parent(), nullptr) << "detached for the carry";
        EXPECT_FALSE(s.salt->StartUseSalt(&end, s.tank.controller)) << "one salting at a time";

        // The carry at speed 1.3 takes about 1/1.3 s and ends on the salt point.
        const int carried = runner.RunUntil([&] { return s.salt->saltParticle->isPlaying(); }, 200);
        ASSERT_GT(carried, 0);
        // That is about 46 frames at 1/60 s and 26 at 0.03 s, with three frames allowed either
        // way.
        EXPECT_NEAR(carried * c.frame, 1.0f / game::UseSalt::TravelSpeed, 3 * c.frame);
        EXPECT_LT(Vector3::Distance(s.tool()->position(), s.point->transform()->position()), 1e-4f);
        runner.RunSeconds(0.25f);
        EXPECT_FALSE(s.salt->saltParticle->isEmitting()) << "the grains stop after 0.2 s";

        // Then the puff, one step per frame.
        ASSERT_GE(runner.RunUntil([&] { return s.tool()->localScale().x > 1.0f; }, 400), 0);
        // The wait above stops at the first size over 1, so this sample is already the result of
        // the first growing step.
        std::vector<float> xs{s.tool()->localScale().x};
        // The limit of 100 samples ends the loop even if the salting does not; the assertion after
        // it then fails.
        while (s.salt->IsSalting() && xs.size() < 100) {
            runner.RunFrames(1);
            // Asked again after the frame because the frame that ends the salting also puts the
            // scale back to one, and that value would spoil the shrinking series.
            if (s.salt->IsSalting()) xs.push_back(s.tool()->localScale().x);
        }
        ASSERT_FALSE(s.salt->IsSalting());
        int grew = 1;  // the first step is already in xs[0]
        while (grew < static_cast<int>(xs.size()) && xs[grew] > xs[grew - 1]) ++grew;
        EXPECT_EQ(grew, c.growFrames);
        EXPECT_NEAR(xs[0], 1.0f + 2.0f * c.speed, 1e-4f);
        // A growing step adds 2 times the speed. Five steps at speed 1 reach 11, three reach 7,
        // and three at speed 0.5 reach 4.
        EXPECT_NEAR(xs[grew - 1], 1.0f + 2.0f * c.speed * c.growFrames, 1e-4f);
        for (size_t i = grew; i < xs.size(); ++i) {
            // From 11 the sizes are 8.5, 6, 3.5, 1 and then 0, as -1.5 is clamped. At speed 0.5
            // the step is 1.25, so 4 goes to 2.75, 1.5, 0.25 and 0.
            const float expected = std::max(0.0f, xs[i - 1] - 2.5f * c.speed);
            EXPECT_NEAR(xs[i], expected, 1e-4f) << "shrink step " << i;
        }
        EXPECT_FLOAT_EQ(xs.back(), 0.0f) << "shrinks to nothing, a negative size clamped to zero";

        // Back at rest, then the end event, once.
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(s.tool()->parent(), s.rig->transform());
        EXPECT_LT(Vector3::Distance(s.tool()->localPosition(), Vector3(0.2f, -0.1f, 0.5f)), 1e-5f);
        EXPECT_EQ(s.tool()->localScale(), Vector3::one());
        EXPECT_FALSE(s.model->activeSelf());
        // A few more frames show that the end event is not raised a second time.
        runner.RunFrames(5);
        EXPECT_EQ(raised, 1);
    }
}

TEST(UseSalt, SaltingATankLeavesTapsBlockedUntilTheAnimationEnds) {
    engine::HeadlessRunner runner;
    SaltScene s;
    runner.RunFrames(1);
    game::TapActions::canMakeOhterActions = true;
    bool blockedWhilePouring = false;
    // The tank's own event serves as the end event, and the lambda runs at the pour. Salting
    // inside it blocks the taps, and raising the event at the end frees them again.
    ASSERT_TRUE(s.salt->StartUseSalt(s.tank.controller->AfterPutSoilEvent(), s.tank.controller, [&] {
        s.tank.controller->PutSaltToAquarium();
        // The flag has to be read here, since it is true again by the time the animation is over.
        blockedWhilePouring = !game::TapActions::canMakeOhterActions;
    }));
    // No frame has run since the start, so the tool is still being carried and the lambda has not
    // been called.
    EXPECT_EQ(s.tank.controller->GetAquariumWaterType(), "F") << "the water turns salt as the grains fall";
    ASSERT_GE(runner.RunUntil([&] { return !s.salt->IsSalting(); }, 600), 0);
    EXPECT_TRUE(blockedWhilePouring);
    EXPECT_EQ(s.tank.controller->GetAquariumWaterType(), "S");
    EXPECT_TRUE(game::TapActions::canMakeOhterActions) << "the end of the animation raises the tank's event";
}

TEST(UseSalt, AToolThatGoesAwayMidwayStillFreesTheTaps) {
    struct Case {
        const char* what;
        bool destroyTank;
    };
    for (const Case c : {Case{"tool deactivated", false}, Case{"tank sold meanwhile", true}}) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Get().Reset();
        engine::HeadlessRunner runner;
        SaltScene s;
        runner.RunFrames(1);
        game::TapActions::canMakeOhterActions = true;
        ASSERT_TRUE(s.salt->StartUseSalt(s.tank.controller->AfterPutSoilEvent(), s.tank.controller,
                                         [&] { s.tank.controller->PutSaltToAquarium(); }));
        // Waiting for the block puts the interruption after the pour has salted the tank, when
        // there is something to free.
        ASSERT_GE(runner.RunUntil([&] { return !game::TapActions::canMakeOhterActions; }, 200), 0);
        if (c.destroyTank) {
            // The salt point is a child of the tank and goes with it. The 300 frames give the
            // animation time to finish without either.
            engine::DestroyImmediate(s.tank.object);
            runner.RunFrames(300);
        } else {
            // No frame follows, so the deactivation itself has to free the taps and end the
            // salting.
            s.salt->gameObject()->SetActive(false);
        }
        EXPECT_TRUE(game::TapActions::canMakeOhterActions);
        EXPECT_FALSE(s.salt->IsSalting());
    }
}

TEST(UseSalt, RefusesATankWithoutASaltPoint) {
    engine::HeadlessRunner runner;
    SaltScene s;
    auto parts = s.tank.controller->GetParts();
    // Takes back the salt point that SaltScene wired, leaving the other parts in place.
    parts.putSaltTransform = nullptr;
    s.tank.controller->Wire(std::move(parts));
    runner.RunFrames(1);
    engine::Action<> end;
    EXPECT_FALSE(s.salt->StartUseSalt(&end, s.tank.controller));
    EXPECT_FALSE(s.salt->StartUseSalt(&end, nullptr));
    // A refused start must leave the tool as it was, with the model still hidden.
    EXPECT_FALSE(s.model->activeSelf());
}

}  // namespace

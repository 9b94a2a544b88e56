/*
 * Runs each particle preset on a fresh system and tells bursts from streams by whether the system
 * is playing after one runtime tick. A stream must still play and hold particles after two more
 * simulated seconds. A burst must sit idle until Play, emit its full burst count at once and then
 * run dry.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "game/aquarium/ParticlePresets.h"

using namespace engine;

TEST(ParticlePresets, BurstsWaitToBePlayedAndEndWhileTheStreamRunsOnItsOwn) {
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> look;
        bool stream;
        ParticleStyle style;
    };
    const Case cases[] = {
        {"Bubbles", game::ParticlePresets::Bubbles, true, ParticleStyle::Bubble},
        {"FoodFlakes", game::ParticlePresets::FoodFlakes, false, ParticleStyle::Flake},
        {"Splash", game::ParticlePresets::Splash, false, ParticleStyle::SoftDot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ps = GameObject::Create(c.name)->AddComponent<ParticleSystem>();
        c.look(*ps);  // set after AddComponent, as the templates do
        EXPECT_EQ(ps->main().style, c.style);
        Runtime::Get().Tick(0.1f);
        EXPECT_EQ(ps->isPlaying(), c.stream);
        if (c.stream) {
            for (int i = 0; i < 20; ++i) ps->Simulate(0.1f);
            EXPECT_GT(ps->particleCount(), 0);
            EXPECT_TRUE(ps->isPlaying());
            continue;
        }
        ps->Play();
        EXPECT_GT(ps->main().burstCount, 0);
        EXPECT_EQ(ps->particleCount(), ps->main().burstCount);
        // The cap of 80 steps gives a burst 8 simulated seconds to finish, so one that never stops
        // fails the check below instead of hanging the test.
        for (int i = 0; i < 80 && ps->isPlaying(); ++i) ps->Simulate(0.1f);
        EXPECT_FALSE(ps->isPlaying());
        EXPECT_EQ(ps->particleCount(), 0);
    }
}

// Clip playback (speed, time, wrap, enabled) and CPU particles (emission, life, motion, limits).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCurve.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// Checks animation clips and the CPU particle system by stepping time by hand and comparing
// results with values worked out from the step sizes. Animation cases mostly advance the whole
// runtime through Frames, so Start and the component updates run, while particle cases drive one
// system directly through Emit, Play and Simulate unless Start itself is under test. Small
// builders make the objects, and settings must be in place before the tick, Play or Emit that
// reads them. Where a case needs an exact count or position, a random range is closed to a single
// value.
void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) Runtime::Get().Tick(dt);
}

// The clip lasts one second, so a time in seconds and a normalized time are the same number in the
// swim cases.
GameObject* Fish() {
    GameObject* go = GameObject::Create("Fish");
    go->AddComponent<MeshFilter>(MeshGen::Sphere(0.5f, 12, 6));
    go->AddComponent<MeshRenderer>(Material::Create("Lit"));
    go->AddComponent<Animation>(AnimationClip::FishSwim(1.0f));
    return go;
}

// A one-shot burst that waits to be played, and a looping stream that plays on its own.
void Burst(ParticleSystem& ps) {
    ParticleSettings& s = ps.main();
    // Fresh settings replace everything the caller had set, so the fixed one second lifetime from
    // Particles() does not survive a call to Burst.
    s = ParticleSettings{};
    s.loop = false;
    s.duration = 1.0f;
    s.playOnAwake = false;
    s.rateOverTime = 0;
    s.burstCount = 40;
    s.startLifetimeMin = 0.45f;
    s.startLifetimeMax = 0.9f;
}
void Stream(ParticleSystem& ps) {
    ParticleSettings& s = ps.main();
    // playOnAwake is left at its default here, and that default has to be on for the stream to
    // start without a call to Play.
    s = ParticleSettings{};
    s.loop = true;
    s.duration = 5;
    s.rateOverTime = 9;
}

// Reads the renderer's property block, not its material, because the clip writes the bend there.
float Bend(GameObject* go) { return go->GetComponent<MeshRenderer>()->propertyBlock().GetFloat("_TailBend"); }

TEST(AnimationCurveTest, HitsKeysHoldsEndsAndEasesBetween) {
    const AnimationCurve lin = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(lin.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(lin.Evaluate(-5), 0);
    EXPECT_FLOAT_EQ(lin.Evaluate(9), 4);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "slow start";
    AnimationCurve c;
    // The later key goes in first on purpose: after sorting the keys are (0, 1) and (1, 5), so
    // evaluating at 1 gives the last value, 5.
    c.AddKey({1, 5});
    c.AddKey({0, 1});
    EXPECT_EQ(c.keys().front().time, 0) << "keys stay sorted";
    EXPECT_FLOAT_EQ(c.Evaluate(1), 5);
}

TEST(AnimationTest, SwimClipDrivesTheTailBendOfItsRenderer) {
    GameObject* fish = Fish();
    auto* anim = fish->GetComponent<Animation>();
    // A tick of zero length lets Start run without moving the clip, so the times below are plain
    // sums of the later steps: 0.25, 0.75 and 1.25.
    Frames(1, 0.0f);  // Start plays the default clip
    ASSERT_TRUE(anim->IsPlaying("Swim"));
    AnimationState* s = (*anim)["Swim"];
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->length(), 1.0f);
    Frames(1, 0.25f);
    // The bend peaks a quarter of the way through the one second cycle and reaches the opposite
    // extreme at three quarters.
    EXPECT_NEAR(Bend(fish), 1.0f, 1e-4f);
    Frames(1, 0.5f);
    EXPECT_NEAR(Bend(fish), -1.0f, 1e-4f);
    EXPECT_NEAR(s->time(), 0.75f, 1e-5f);
    EXPECT_NEAR(s->WrappedTime(), 0.75f, 1e-5f);
    // 0.75 + 0.5 = 1.25 s, which wraps to 0.25 s in a one second clip, so the bend is back at its
    // peak.
    Frames(1, 0.5f);
    EXPECT_NEAR(s->WrappedTime(), 0.25f, 1e-5f) << "loops";
    EXPECT_NEAR(Bend(fish), 1.0f, 1e-4f);
    // The shared material is untouched: each fish keeps its own rhythm in its property block.
    EXPECT_EQ(fish->GetComponent<MeshRenderer>()->sharedMaterial()->GetFloat("_TailBend"), 0.0f);
}

TEST(AnimationTest, SpeedScalesTimeAndADisabledComponentFreezes) {
    GameObject* fish = Fish();
    auto* anim = fish->GetComponent<Animation>();
    Frames(1, 0.0f);
    AnimationState* s = anim->GetState("Swim");
    s->SetSpeed(3.0f);
    Frames(1, 0.1f);
    // One step of 0.1 s at speed 3 moves the clip by 0.3 s.
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);
    s->SetSpeed(0.0f);
    Frames(3, 0.1f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f) << "speed 0 holds the pose";
    // Speed goes back to 1 before the component is disabled, so only the disabled state can be
    // what holds the time at 0.3.
    s->SetSpeed(1.0f);
    anim->SetEnabled(false);
    const float bend = Bend(fish);
    Frames(3, 0.1f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);
    EXPECT_EQ(Bend(fish), bend);
    anim->SetEnabled(true);
    // Half of a one second clip is 0.5 s, and the new time can be read at once, without a tick.
    s->SetNormalizedTime(0.5f);
    EXPECT_NEAR(s->time(), 0.5f, 1e-6f);
}

TEST(AnimationTest, OnceClipsEndAndPlaySwitchesClips) {
    GameObject* go = GameObject::Create("Lid");
    auto open = std::make_shared<AnimationClip>("Open");
    open->SetCurve("", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2));
    open->SetWrapMode(WrapMode::Once);
    auto shut = std::make_shared<AnimationClip>("Shut");
    shut->SetCurve("", "localEulerAngles.x", AnimationCurve::Linear(0, 0, 1, 90));
    auto* anim = go->AddComponent<Animation>();
    // This has to come before the first tick, because Start would otherwise play the default clip.
    anim->SetPlayAutomatically(false);
    anim->AddClip(open);
    anim->AddClip(shut);
    EXPECT_EQ(anim->GetClipCount(), 2);
    Frames(1, 0.0f);
    EXPECT_FALSE(anim->isPlaying());
    ASSERT_TRUE(anim->Play("Open"));
    Frames(1, 0.5f);
    // The curve climbs from 0 to 2 in one second, so half a second gives 1.
    EXPECT_NEAR(go->transform()->localPosition().y, 1.0f, 1e-5f);
    // This takes the clip to 1.25 s, past its end. The final value must still be written before
    // the clip stops, or the object would stay at the height of the previous frame.
    Frames(1, 0.75f);
    EXPECT_NEAR(go->transform()->localPosition().y, 2.0f, 1e-5f) << "clamped to the end";
    EXPECT_FALSE(anim->IsPlaying("Open")) << "a Once clip stops at its end";
    ASSERT_TRUE(anim->Play("Shut"));
    // A failed Play must not disturb the running clip: Shut still advances below and reaches 45,
    // half of its 90 degrees.
    EXPECT_FALSE(anim->Play("Nope"));
    Frames(1, 0.5f);
    EXPECT_NEAR(go->transform()->localEulerAngles().x, 45.0f, 1e-3f);
    EXPECT_FALSE(anim->IsPlaying("Open"));
}

TEST(AnimationTest, AnimatorIntegerPlaysTheMappedClip) {
    GameObject* go = GameObject::Create("Door");
    auto* anim = go->AddComponent<Animation>();
    anim->SetPlayAutomatically(false);
    auto wave = std::make_shared<AnimationClip>("Wave");
    wave->SetCurve("", "localScale.x", AnimationCurve::Linear(0, 1, 1, 2));
    anim->AddClip(wave);
    auto* animator = go->AddComponent<Animator>();
    animator->MapIntegerToClip("state", 2, "Wave");
    // The value 1 has no clip mapped to it, so setting it starts nothing. Setting 2 starts the
    // clip inside the call, with no tick in between.
    animator->SetInteger("state", 1);
    EXPECT_FALSE(anim->isPlaying());
    animator->SetInteger("state", 2);
    EXPECT_EQ(animator->GetInteger("state"), 2);
    EXPECT_TRUE(anim->IsPlaying("Wave"));
    animator->SetTrigger("go");
    // Reading a trigger this way also clears it, so one SetTrigger is answered with true once.
    EXPECT_TRUE(animator->ConsumeTrigger("go"));
    EXPECT_FALSE(animator->ConsumeTrigger("go"));
}

// Makes a system that stays idle until told otherwise. Equal minimum and maximum lifetimes remove
// the randomness, so every particle of one Emit dies at the same moment unless a case changes the
// settings.
ParticleSystem* Particles(const char* name = "Fx") {
    GameObject* go = GameObject::Create(name);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().playOnAwake = false;
    ps->main().startLifetimeMin = ps->main().startLifetimeMax = 1.0f;
    return ps;
}

TEST(ParticleTest, EmitLiveAndDieWithinTheCap) {
    ParticleSystem* ps = Particles();
    ps->main().maxParticles = 10;
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 4);
    // With 4 alive and a cap of 10, just 6 of these 50 fit; the rest are dropped and the living
    // ones stay.
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 10);
    // The age is now 0.6 + 0.5 = 1.1 s, past the lifetime of 1 s.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 0) << "a one second life is over";
    EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleTest, RateEmitsOverTimeAndStopLetsParticlesFinish) {
    ParticleSystem* ps = Particles();
    ps->main().rateOverTime = 20;
    // Five seconds outlasts the 1.5 s simulated here, so a change in the count can come only from
    // emission or clearing.
    ps->main().startLifetimeMin = ps->main().startLifetimeMax = 5.0f;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
    // 20 per second for ten steps of 0.1 s gives 20. The margin of one allows for rounding of the
    // time carried between steps.
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->particleCount(), 20, 1) << "stopping ends emission, not the particles";
    // Passing true also removes the living particles, unlike the plain Stop above.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleTest, OneLongStepKeepsAStreamSpreadOut) {
    ParticleSystem* ps = Particles();
    ps->main().rateOverTime = 10;
    ps->main().startSpeedMin = ps->main().startSpeedMax = 1.0f;
    // With no spread, no radius and a speed of 1, a particle's height equals its age. Emission
    // over two seconds then gives heights spread over nearly 2 units, while emission in one go
    // would give a spread of 0.
    ps->main().angle = 0;
    ps->main().radius = 0;
    ps->main().startLifetimeMin = ps->main().startLifetimeMax = 5.0f;
    ps->Play();
    ps->Simulate(2.0f);
    ASSERT_NEAR(ps->particleCount(), 20, 1);
    float lo = 1e9f, hi = -1e9f;
    for (const Particle& p : ps->particles()) {
        lo = std::min(lo, p.position.y);
        hi = std::max(hi, p.position.y);
    }
    EXPECT_GT(hi - lo, 1.5f) << "emitted over the two seconds, not all at once";
}

TEST(ParticleTest, BurstThatDoesNotLoopEndsPlayingWhenItsParticlesDie) {
    ParticleSystem* ps = Particles();
    Burst(*ps);
    ps->Play();
    // The burst is emitted by Play itself, before any Simulate.
    EXPECT_EQ(ps->particleCount(), ps->main().burstCount);
    // The longest life is 0.9 s and the duration 1 s, so 20 steps of 0.1 s are ample. The bound
    // keeps a system that never ends from hanging the test.
    for (int i = 0; i < 20 && ps->isPlaying(); ++i) ps->Simulate(0.1f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    EXPECT_EQ(ps->particleCount(), ps->main().burstCount) << "plays again from the start";
}

TEST(ParticleTest, PlayOnAwakeWaitsForStartSoTemplatesCanConfigure) {
    GameObject* go = GameObject::Create("Food");
    auto* ps = go->AddComponent<ParticleSystem>();
    Burst(*ps);  // set after AddComponent, as templates do
    EXPECT_FALSE(ps->main().playOnAwake);
    Frames(1);
    EXPECT_FALSE(ps->isPlaying());
    GameObject* go2 = GameObject::Create("Bubbles");
    auto* bubbles = go2->AddComponent<ParticleSystem>();
    Stream(*bubbles);
    Frames(1);
    EXPECT_TRUE(bubbles->isPlaying());
}

TEST(ParticleTest, GravitySurfaceAndFloor) {
    ParticleSystem* ps = Particles();
    ps->main().startSpeedMin = ps->main().startSpeedMax = 0.0f;
    ps->main().gravityModifier = 1.0f;
    ps->main().floorY = -0.5f;
    ps->main().startLifetimeMin = ps->main().startLifetimeMax = 10.0f;
    ps->Emit(3);
    ps->Simulate(0.1f);
    for (const Particle& p : ps->particles()) EXPECT_LT(p.position.y, 0.2f);
    // With the step above this makes 2.1 s of falling, ample for a floor half a unit down. The
    // exact comparison below requires particles to be set on the floor, not left wherever a step
    // ended.
    for (int i = 0; i < 20; ++i) ps->Simulate(0.1f);
    for (const Particle& p : ps->particles()) {
        EXPECT_FLOAT_EQ(p.position.y, -0.5f) << "resting on the floor";
        EXPECT_TRUE(p.resting);
    }
    ParticleSystem* up = Particles("Up");
    up->main().startSpeedMin = up->main().startSpeedMax = 1.0f;
    up->main().angle = 0;
    up->main().surfaceY = 0.5f;
    // A long life rules out age as the reason the particles vanish: at speed 1 they are at 0.3
    // after the first step and past the surface at 0.5 after the second.
    up->main().startLifetimeMin = up->main().startLifetimeMax = 10.0f;
    up->Emit(5);
    up->Simulate(0.3f);
    EXPECT_EQ(up->particleCount(), 5);
    up->Simulate(0.3f);
    EXPECT_EQ(up->particleCount(), 0) << "bubbles end at the surface";
}

TEST(ParticleTest, WorldParticlesStayBehindAMovingEmitterLocalOnesFollow) {
    ParticleSystem* world = Particles("World");
    ParticleSystem* local = Particles("Local");
    local->main().simulationSpace = ParticleSpace::Local;
    for (ParticleSystem* ps : {world, local}) {
        ps->main().startSpeedMin = ps->main().startSpeedMax = 0.0f;
        ps->main().radius = 0.0f;
        // Emitting before the move is the point of the case. Zero speed and radius put the
        // particle exactly on the emitter, so the bounds' centre shows whether it followed.
        ps->Emit(1);
        ps->transform()->SetPosition({5, 0, 0});
    }
    EXPECT_EQ(world->particles()[0].position, Vector3(0, 0, 0));
    EXPECT_EQ(world->bounds().center, Vector3(0, 0, 0));
    EXPECT_EQ(local->bounds().center, Vector3(5, 0, 0));
}

TEST(ParticleTest, BillboardMeshIsFourCornersPerParticleFarthestFirst) {
    ParticleSystem* ps = Particles();
    ps->main().startSpeedMin = ps->main().startSpeedMax = 1.0f;
    ps->main().angle = 60;
    ps->Emit(8);
    ps->Simulate(0.5f);
    const Vector3 eye(0, 0, -5);
    const MeshPtr& m = ps->BuildMesh(eye);
    // 8 particles with 4 corners make 32 vertices, and two triangles each make 8 * 6 = 48 indices.
    ASSERT_EQ(m->vertexCount(), 32);
    ASSERT_EQ(m->indexCount(), 48u);
    EXPECT_TRUE(m->IsValid());
    // Vertex i is the first corner of quad i / 4, so each quad is compared with the one before it.
    // Farthest first is the order in which transparent quads blend correctly.
    for (int i = 4; i < 32; i += 4)
        EXPECT_GE((m->vertices()[i - 4] - eye).sqrMagnitude(), (m->vertices()[i] - eye).sqrMagnitude() - 1e-6f);
}

}  // namespace

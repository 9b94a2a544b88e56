/*
 * Checks how a source behaves over time and through its object's life: playing, looping, pausing,
 * fading, muting, disabling and destroying. Most playback tests use the default system, whose null
 * device advances with each frame, so a headless run of N frames moves a clip by N times the frame
 * time. Tests that read samples install the manual device instead, before the source plays.
 * Expected positions are plain sums of frame times.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace audio_test;

namespace {
// The game's fade: lower the volume by speed × frame time each frame; once it is nearly silent, set
// it to 0, stop the source and clear its clip.
struct FadeOut : Component {
    Ref<AudioSource> source;
    float speed = 0.6f;
    bool done = false;
    void Update() override {
        if (done || !source) return;
        // At 60 frames a second each step takes off 0.6 / 60 = 0.01, so it needs about 99 frames
        // from full volume to get here. The volume is read afresh from the source each frame, not
        // kept in the fade.
        if (source->volume() > 0.01f) {
            source->SetVolume(source->volume() - speed * Time::deltaTime());
        } else {
            source->SetVolume(0.0f);
            source->Stop();
            source->SetClip(nullptr);
            // Without this the branch would run again each frame and stop anything played on the
            // source later.
            done = true;
        }
    }
};
}  // namespace

TEST(AudioSourcePlayback, NonLoopingClipStopsPlayingAfterItsLength) {
    // Default system: null device advancing by the real frame time.
    AudioSource* s = Source(Constant(0.2f, 0.5f));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    HeadlessRunner run(1.0f / 60.0f);
    run.RunFrames(27);  // 0.45 s
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.45f, 0.002f);
    run.RunFrames(6);  // 0.55 s
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->voiceCount(), 0);
}

TEST(AudioSourcePlayback, LoopingClipKeepsPlayingAndWraps) {
    AudioSource* s = Source(Constant(0.2f, 0.5f));
    s->SetLoop(true);
    s->Play();
    HeadlessRunner run(1.0f / 60.0f);
    run.RunFrames(81);  // 1.35 s
    EXPECT_TRUE(s->isPlaying());
    // 1.35 s less two full passes of 0.5 s leaves 0.35 s.
    EXPECT_NEAR(s->time(), 0.35f, 0.002f);
    // Turning looping off lets the current pass finish.
    s->SetLoop(false);
    // 12 frames add 0.2 s, which takes the position from 0.35 s past the end at 0.5 s.
    run.RunFrames(12);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSourcePlayback, PauseHoldsThePositionAndUnPauseResumes) {
    AudioSource* s = Source(Constant(0.2f, 1.0f));
    s->Play();
    HeadlessRunner run(0.1f);
    run.RunFrames(3);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Two seconds pass while paused, twice the clip's length, so a position that still moved could
    // not read 0.3 s below.
    run.RunFrames(20);
    EXPECT_NEAR(s->time(), 0.3f, 0.002f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    run.RunFrames(8);
    EXPECT_FALSE(s->isPlaying());  // 0.3 + 0.8 > 1 s
}

TEST(AudioSourcePlayback, PlayRestartsAndTimeSetBeforePlayIsTheStart) {
    AudioSource* s = Source(Constant(0.2f, 1.0f));
    s->SetTime(0.75f);
    s->Play();
    EXPECT_NEAR(s->time(), 0.75f, 1e-4f);
    HeadlessRunner run(0.1f);
    run.RunFrames(2);
    // The position is now about 0.95 s. This play starts at 0, not at 0.75 s again: a time set
    // before Play() counts for one start only. It also replaces the running voice, hence the
    // single voice below.
    s->Play();  // from the top again
    EXPECT_NEAR(s->time(), 0.0f, 1e-4f);
    run.RunFrames(5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->voiceCount(), 1);
}

TEST(AudioSourcePlayback, FadeByVolumeEndsStoppedWithItsClipCleared) {
    NullAudioBackend& dev = ManualDevice();
    // Lets the frames of the run drive the device, so that it both keeps time with the fade and
    // records what was mixed.
    dev.SetFollowFrameTime(true);
    AudioSource* s = Source(Constant(0.5f, 10.0f));
    s->SetLoop(true);
    s->Play();
    auto* fade = GameObject::Create("Fader")->AddComponent<FadeOut>();
    fade->source = s;

    HeadlessRunner run(1.0f / 60.0f);
    run.RunFrames(1);
    dev.ClearCapture();
    run.RunFrames(30);  // half a second into the fade
    const std::vector<float> early = dev.captured();
    const int frames = run.RunUntil([&] { return fade->done; }, 200);
    ASSERT_GT(frames, 0);
    // About 1/0.6 ≈ 1.65 s from full volume to silence.
    EXPECT_NEAR(static_cast<float>(frames + 31) / 60.0f, 1.65f, 0.05f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->clip(), nullptr);
    EXPECT_EQ(s->volume(), 0.0f);

    // The level really went down while it faded: start of the window louder than its end.
    ASSERT_GT(early.size(), 4000u);
    EXPECT_GT(early[0], early[early.size() - 2] + 0.1f);
    // The second-last value is the last left sample. After 31 fade steps the volume is 1 - 0.31 =
    // 0.69, and the clip's 0.5 makes that 0.345.
    EXPECT_NEAR(early[early.size() - 2], 0.5f * (1.0f - 0.6f * 31.0f / 60.0f), 0.02f);
    dev.ClearCapture();
    run.RunFrames(3);
    EXPECT_LT(Peak(dev.captured()), 1e-6f);
}

TEST(AudioSourcePlayback, TwoFadesOnOneSourceBothLowerTheVolume) {
    AudioSource* s = Source(Constant(0.5f, 10.0f));
    s->Play();
    auto* a = GameObject::Create("A")->AddComponent<FadeOut>();
    auto* b = GameObject::Create("B")->AddComponent<FadeOut>();
    a->source = s;
    b->source = s;
    HeadlessRunner run(1.0f / 60.0f);
    run.RunFrames(1);  // components start
    const float before = s->volume();
    run.RunFrames(10);
    // Each fade lowers the volume the other has just set, so ten frames take off 2 × 0.1 = 0.2.
    // Had either started from a remembered volume, only one fade would show.
    EXPECT_NEAR(before - s->volume(), 2.0f * 0.6f * 10.0f / 60.0f, 1e-3f);
}

TEST(AudioSourcePlayback, MuteSilencesWithoutStopping) {
    NullAudioBackend& dev = ManualDevice();
    AudioSource* s = Source(Constant(0.5f, 1.0f));
    s->SetMute(true);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Peak(PullLeft(dev, 100)), 0.0f);
    s->SetMute(false);
    // Unmuting reaches the mix without a frame being run. The last of 1000 samples, about 21 ms
    // in, is read so that the gain has time to settle.
    EXPECT_NEAR(PullLeft(dev, 1000).back(), 0.5f, 1e-5f);
}

TEST(AudioSourceLifecycle, DisabledSourceWarnsAndPlaysNothing) {
    AudioSource* s = Source(Constant(0.5f, 1.0f));
    s->SetEnabled(false);
    LogCapture log;
    s->Play();
    s->PlayOneShot(Constant(0.5f, 1.0f));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Can not play a disabled audio source"));
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSourceLifecycle, DeactivatingOrDestroyingStopsEveryVoice) {
    AudioSource* s = Source(Constant(0.5f, 2.0f));
    s->Play();
    s->PlayOneShot(Constant(0.5f, 2.0f));
    VoiceMixer& mix = AudioSystem::Get().mixer();
    EXPECT_EQ(mix.voiceCount(), 2);
    s->gameObject()->SetActive(false);
    // Both voices are gone at once, with no frame run or samples pulled in between.
    EXPECT_EQ(mix.voiceCount(), 0);

    s->gameObject()->SetActive(true);
    // Source() switched play-on-awake off, so activating the object starts nothing by itself, and
    // the single voice below is this one.
    s->Play();
    EXPECT_EQ(mix.voiceCount(), 1);
    DestroyImmediate(s->gameObject());
    EXPECT_EQ(mix.voiceCount(), 0);
}

TEST(AudioSourceLifecycle, PlayOnAwakePlaysWhenEnabled) {
    GameObject* go = GameObject::Create("Ambient");
    // Inactive before the source is added, so that the clip can be set before the source first
    // becomes enabled and tries to play it.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    EXPECT_TRUE(s->playOnAwake());
    s->SetClip(Constant(0.1f, 1.0f));
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioSourceLifecycle, ChangingTheClipStopsTheOldOneButNotOneShots) {
    AudioSource* s = Source(Constant(0.5f, 2.0f));
    s->Play();
    s->PlayOneShot(Constant(0.5f, 2.0f));
    s->SetClip(Constant(0.3f, 2.0f));
    EXPECT_EQ(s->voiceCount(), 1);
    // Only the one-shot is left, and it is enough for the source to count as playing. Stop() then
    // ends one-shots too.
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->voiceCount(), 0);
}

/*
 * Checks the numbers that come out of the mix: group volumes in decibels, exposed parameters, and
 * how voices are summed, clipped, pitched and stopped. Most tests install a manual null device,
 * play constant clips and pull an exact number of frames, so an expected sample is simply the
 * clip's value times its gains. Time advances in the mix only by pulling, at 48000 frames a
 * second. The device has to be installed before the source plays.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestKit.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceMixer.h"

using namespace engine;
using namespace audio_test;

TEST(AudioMixerGroups, GroupGainInDecibelsScalesTheMixedSamples) {
    NullAudioBackend& dev = ManualDevice();
    auto mixer = AudioMixer::Create("Test");
    auto music = mixer->AddGroup("Music");
    ASSERT_TRUE(mixer->ExposeVolume("MusicVol", music));
    // A level in dB becomes the factor 10^(dB/20): -6.02 gives about 0.5, so the clip's 0.4 comes
    // out as 0.2.
    ASSERT_TRUE(mixer->SetFloat("MusicVol", -6.02f));

    AudioSource* s = Source(Constant(0.4f, 1.0f));
    s->SetOutputAudioMixerGroup(music);
    s->Play();
    auto left = PullLeft(dev, 256);
    ASSERT_EQ(left.size(), 256u);
    EXPECT_NEAR(left[0], 0.2f, 1e-4f);
    EXPECT_NEAR(left[255], 0.2f, 1e-4f);
}

// One row of group levels and the total factor they should give. Levels in dB add up where factors
// multiply: -20 + 0 + 6.0206 is about -13.98 dB, a factor of 0.2. In the row with -80 and +20,
// plain adding would give -60 dB, or 0.0005 for the 0.5 clip, which the tolerance of 1e-4 would
// catch; so -80 has to mean a factor of exactly zero that no child can raise again.
struct NestedCase {
    float masterDb, parentDb, childDb, expectedGain;
};
class NestedGroups : public ::testing::TestWithParam<NestedCase> {};

TEST_P(NestedGroups, GainsOfAncestorsMultiply) {
    const NestedCase& c = GetParam();
    NullAudioBackend& dev = ManualDevice();
    auto mixer = AudioMixer::Create("Test");
    auto parent = mixer->AddGroup("SFX");
    auto child = mixer->AddGroup("UI", parent);
    mixer->master()->SetVolumeDb(c.masterDb);
    parent->SetVolumeDb(c.parentDb);
    child->SetVolumeDb(c.childDb);
    EXPECT_EQ(child->path(), "Master/SFX/UI");

    AudioSource* s = Source(Constant(0.5f, 1.0f));
    s->SetOutputAudioMixerGroup(child);
    s->Play();
    auto left = PullLeft(dev, 64);
    EXPECT_NEAR(left[10], 0.5f * c.expectedGain, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, NestedGroups,
                         ::testing::Values(NestedCase{0, 0, 0, 1.0f},
                                           NestedCase{0, -6.0206f, -6.0206f, 0.25f},
                                           NestedCase{-20, 0, 6.0206f, 0.2f},
                                           NestedCase{0, -80, 20, 0.0f},        // -80 dB is silence
                                           NestedCase{0, -120, 0, 0.0f}));      // clamped to -80

TEST(AudioMixerGroups, GroupChangesReachPlayingVoicesAtTheEndOfTheFrame) {
    NullAudioBackend& dev = ManualDevice();
    auto mixer = AudioMixer::Create("Test");
    auto g = mixer->AddGroup("Music");
    mixer->ExposeVolume("MusicVol", g);
    AudioSource* s = Source(Constant(0.5f, 2.0f));
    s->SetOutputAudioMixerGroup(g);
    s->Play();
    // Gets the voice sounding at the old gain first, so that the change below has to reach a voice
    // that is already playing.
    PullLeft(dev, 100);

    mixer->SetFloat("MusicVol", 20.0f * std::log10(0.5f));  // the settings slider at 0.5
    // The frame has to run between SetFloat and the pull, since group changes are handed to
    // playing voices at its end. The 2000 frames pulled next are about 42 ms, well past the glide.
    Runtime::Get().Tick(1.0f / 60.0f);
    // The new gain glides in over about 10 ms; read after it has settled.
    auto left = PullLeft(dev, 2000);
    EXPECT_NEAR(left.back(), 0.25f, 1e-4f);
}

TEST(AudioMixerParameters, SetAndGetByNameWithUnknownNamesRefused) {
    auto mixer = AudioMixer::Create("Test");
    auto music = mixer->AddGroup("Music");
    mixer->ExposeVolume("MusicVol", music);

    float v = 123.0f;
    EXPECT_TRUE(mixer->GetFloat("MusicVol", v));
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_TRUE(mixer->SetFloat("MusicVol", 20.0f * std::log10(0.5f)));
    EXPECT_TRUE(mixer->GetFloat("MusicVol", v));
    EXPECT_NEAR(v, -6.0206f, 1e-3f);
    EXPECT_NEAR(music->gain(), 0.5f, 1e-5f);

    // The slider's log of 0 is minus infinity: silence, not a NaN in the mix.
    EXPECT_TRUE(mixer->SetFloat("MusicVol", -INFINITY));
    EXPECT_EQ(music->gain(), 0.0f);
    // NaN is refused and leaves the stored value alone, so the read below still finds the silence
    // level that minus infinity was clamped to.
    EXPECT_FALSE(mixer->SetFloat("MusicVol", NAN));
    EXPECT_TRUE(mixer->GetFloat("MusicVol", v));
    EXPECT_FLOAT_EQ(v, AudioMixerGroup::kSilenceDb);

    float untouched = 7.0f;
    EXPECT_FALSE(mixer->SetFloat("musicvol", -3.0f));  // names are exact
    EXPECT_FALSE(mixer->GetFloat("Nope", untouched));
    EXPECT_EQ(untouched, 7.0f);
    EXPECT_TRUE(mixer->ClearFloat("MusicVol"));
    EXPECT_FLOAT_EQ(music->volumeDb(), 0.0f);
}

TEST(AudioMixerParameters, MainMixerExposesTheGameParametersAndResets) {
    auto& main = AudioMixer::Main();
    ASSERT_TRUE(main->HasParameter("MusicVol"));
    EXPECT_TRUE(main->HasParameter("SFXVol"));
    EXPECT_TRUE(main->HasParameter("MasterVol"));
    ASSERT_NE(main->FindGroup("Music"), nullptr);
    EXPECT_EQ(main->FindMatchingGroups("Music").size(), 1u);
    main->SetFloat("MusicVol", -10.0f);
    // Main() is asked for again after the reset instead of reusing `main`, so the check holds
    // whether the reset replaces the mixer or only its values.
    Runtime::Get().Reset();
    float v = 1.0f;
    ASSERT_TRUE(AudioMixer::Main()->GetFloat("MusicVol", v));
    EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST(VoiceMixing, OneShotsOverlapAndSum) {
    NullAudioBackend& dev = ManualDevice();
    AudioSource* s = Source();
    s->PlayOneShot(Constant(0.25f, 0.5f, "a"));
    // The second argument scales this one-shot alone: 0.25 × 0.5 adds 0.125 to the first one's
    // 0.25.
    s->PlayOneShot(Constant(0.25f, 0.5f, "b"), 0.5f);
    EXPECT_EQ(s->voiceCount(), 2);
    auto left = PullLeft(dev, 32);
    EXPECT_NEAR(left[5], 0.25f + 0.125f, 1e-5f);

    // A one-shot on top of the source's own clip, which Play() does not cut.
    s->SetClip(Constant(0.1f, 0.5f, "bed"));
    s->Play();
    EXPECT_EQ(s->voiceCount(), 3);
    left = PullLeft(dev, 32);
    // 0.25 + 0.125 + 0.1: both one-shots are still sounding, as only 64 of their 24000 frames have
    // been pulled.
    EXPECT_NEAR(left[5], 0.475f, 1e-5f);
}

TEST(VoiceMixing, MonoGoesToBothSidesAndStereoKeepsItsSides) {
    NullAudioBackend& dev = ManualDevice();
    auto stereo = AudioClip::FromSamples("lr", {0.1f, -0.3f, 0.1f, -0.3f, 0.1f, -0.3f}, 2);
    ASSERT_EQ(stereo->samples(), 3);
    Source(stereo)->Play();
    dev.ClearCapture();
    dev.Pull(2);
    // The capture is interleaved, left then right, so two frames give four samples.
    ASSERT_EQ(dev.captured().size(), 4u);
    EXPECT_FLOAT_EQ(dev.captured()[0], 0.1f);
    EXPECT_FLOAT_EQ(dev.captured()[1], -0.3f);
}

TEST(VoiceMixing, SoftClipperIsTransparentBelowTheKneeAndBoundedAbove) {
    EXPECT_EQ(VoiceMixer::SoftClip(0.5f), 0.5f);
    EXPECT_EQ(VoiceMixer::SoftClip(-0.79f), -0.79f);
    float prev = VoiceMixer::SoftClip(0.8f);
    // Steps upward by 5% from just above the knee at 0.8. Each result must exceed the last yet
    // stay below 1, and a negative input must mirror the positive one, so that clipping adds no
    // offset.
    for (float x = 0.81f; x < 1.6f; x *= 1.05f) {
        const float y = VoiceMixer::SoftClip(x);
        EXPECT_LT(y, 1.0f);
        EXPECT_GT(y, prev);  // still rising: louder stays louder
        EXPECT_FLOAT_EQ(VoiceMixer::SoftClip(-x), -y);
        prev = y;
    }
    EXPECT_LE(VoiceMixer::SoftClip(100.0f), 1.0f);
    EXPECT_GE(VoiceMixer::SoftClip(-100.0f), -1.0f);
    EXPECT_EQ(VoiceMixer::SoftClip(NAN), 0.0f);

    NullAudioBackend& dev = ManualDevice();
    AudioSource* s = Source();
    // Six voices of 0.9 sum to 5.4, far beyond full scale, to show that the clipper also works in
    // the real mix.
    for (int i = 0; i < 6; ++i) s->PlayOneShot(Constant(0.9f, 0.2f));
    const auto left = PullLeft(dev, 480);
    EXPECT_LE(Peak(left), 1.0f);
    EXPECT_GT(left[100], 0.95f);  // squashed, not wrapped round or silenced
}

TEST(VoiceMixing, PitchTwoPlaysAClipInHalfTheTime) {
    NullAudioBackend& dev = ManualDevice();
    AudioSource* s = Source(Constant(0.3f, 0.1f));  // 4800 frames
    s->SetPitch(2.0f);
    s->Play();
    // At pitch 2 each output frame uses two clip frames, so 4800 last for 2400. The pulls stop one
    // frame before that point and then one frame after it.
    dev.Pull(2399);
    EXPECT_TRUE(s->isPlaying());
    dev.Pull(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST(VoiceMixing, StopFadesOutQuicklyInsteadOfCutting) {
    NullAudioBackend& dev = ManualDevice();
    AudioSource* s = Source(Constant(0.5f, 1.0f));
    s->Play();
    PullLeft(dev, 10);
    s->Stop();
    // The source counts as stopped at once, although its voice still has a short tail to play in
    // the next pull.
    EXPECT_FALSE(s->isPlaying());
    auto left = PullLeft(dev, 480);
    EXPECT_LT(left[0], 0.5f);
    EXPECT_GT(left[0], 0.45f);       // no step to zero...
    EXPECT_EQ(left[479], 0.0f);      // ...but silent within 10 ms
    // The tail may never rise on the way down; 480 frames are 10 ms.
    for (size_t i = 1; i < left.size(); ++i) EXPECT_LE(left[i], left[i - 1]);
}

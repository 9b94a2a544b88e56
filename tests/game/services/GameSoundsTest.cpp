/*
 * Checks the synthesised game sounds by measuring their samples instead of comparing them with
 * recordings. Registration fills the Synth registry, the registry's names become the parameters of
 * one test, and that test makes each clip, waits for it and measures it channel by channel.
 * Looping sounds are judged at the seam and the others at their silent ends. The remaining tests
 * pin the set of names and loop flags and make sure that two footsteps are not the same sound.
 * Registration has to come before any query of the registry, so each entry point calls it itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "game/services/GameSounds.h"

using namespace engine;

namespace {
// Statistics of one channel of a clip.
struct ChannelStats {
    float peak = 0, mean = 0, maxStep = 0, first = 0, last = 0;
    bool finite = true;
};
// Samples are interleaved: in a stereo clip, sample 3 of channel 1 is at 3 * 2 + 1 = 7. The clip
// needs at least one sample, because the mean divides by n and the first and last values are read
// directly.
ChannelStats Stats(const AudioClip& clip, int channel) {
    ChannelStats s;
    const float* d = clip.data();
    const int n = clip.samples(), ch = clip.channels();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const float v = d[i * ch + channel];
        // NaN needs its own flag: std::max keeps the old peak when compared with NaN, so the peak
        // alone would look normal.
        if (!std::isfinite(v)) s.finite = false;
        s.peak = std::max(s.peak, std::fabs(v));
        sum += v;
        if (i > 0) s.maxStep = std::max(s.maxStep, std::fabs(v - d[(i - 1) * ch + channel]));
    }
    s.mean = static_cast<float>(sum / n);
    s.first = d[channel];
    s.last = d[(n - 1) * ch + channel];
    return s;
}

// gtest asks for this list while it generates the cases, before any test body runs, so the sounds
// must be registered here.
std::vector<std::string> GameSoundNames() {
    game::GameSounds::Register();
    return Synth::Names();
}

class EveryGameSound : public ::testing::TestWithParam<std::string> {};
}  // namespace

TEST_P(EveryGameSound, IsCleanAudio) {
    const std::string& name = GetParam();
    auto clip = Synth::Make(name);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->WaitUntilReady());
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_GT(clip->samples(), 2400) << "at least 50 ms";
    const bool loop = Synth::IsLoop(name);
    if (!loop) {
        EXPECT_LT(clip->length(), 1.5f) << "effects stay short";
    }
    // rfind with position 0 can only match at the start, so this is a prefix test.
    if (name.rfind("Music", 0) == 0) {
        EXPECT_GT(clip->length(), 20.0f);
    }

    for (int c = 0; c < clip->channels(); ++c) {
        const ChannelStats s = Stats(*clip, c);
        EXPECT_TRUE(s.finite);
        EXPECT_LE(s.peak, 0.9f);
        EXPECT_GT(s.peak, 0.2f) << "audible";
        EXPECT_LT(std::fabs(s.mean), 2e-3f) << "no DC offset";
        if (loop) {
            // The seam is no bigger a step than the sound takes anywhere inside itself.
            EXPECT_LE(std::fabs(s.first - s.last), s.maxStep) << "click at the loop point";
        } else {
            EXPECT_LT(std::fabs(s.first), 1e-3f) << "starts on silence";
            EXPECT_LT(std::fabs(s.last), 1e-3f) << "ends on silence";
        }
    }
    // The cache hands out the same clip.
    EXPECT_EQ(Synth::Make(name), clip);
}

// The sound's name becomes the test's name. gtest accepts only letters, digits and underscores
// there and no duplicates, so registered names have to keep to that.
INSTANTIATE_TEST_SUITE_P(Names, EveryGameSound, ::testing::ValuesIn(GameSoundNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

TEST(GameSounds, EveryNameTheGamePlaysIsRegisteredOnce) {
    game::GameSounds::Register();
    game::GameSounds::Register();  // later calls add nothing
    for (const char* name : {"OpenInventory", "CloseInventory", "BuyItem", "GetMoney", "GiveFood", "TakeOffBackground",
                             "HitBackground", "AttackOnFish", "PickOff", "WaterSplash", "PutSalt", "TapWater",
                             "GetWaterToBucket", "FootStep0", "FootStep1", "FootStep2", "FootStep3",
                             "AquariumAmbient", "GlassScrub", "GlassSparkle"}) {
        EXPECT_TRUE(Synth::Has(name)) << name;
    }
    EXPECT_EQ(Synth::MusicNames(), (std::vector<std::string>{"Music0", "Music1", "Music2"}));
    // The 20 names above plus the 3 music tracks. Registering a new sound means changing this
    // number too.
    EXPECT_EQ(Synth::Names().size(), 23u);
    EXPECT_TRUE(Synth::IsLoop("TapWater"));
    EXPECT_TRUE(Synth::IsLoop("AquariumAmbient"));
    EXPECT_TRUE(Synth::IsLoop("GlassScrub"));
    EXPECT_FALSE(Synth::IsLoop("BuyItem"));
}

TEST(GameSounds, FootstepsDifferFromEachOther) {
    game::GameSounds::Register();
    auto a = Synth::Make("FootStep0");
    auto b = Synth::Make("FootStep1");
    ASSERT_TRUE(a && b);
    const int n = std::min(a->samples(), b->samples());
    double diff = 0;
    for (int i = 0; i < n; ++i) diff += std::fabs(a->data()[i] - b->data()[i]);
    // The mean absolute difference over the shorter clip's length, so one stray sample is not
    // enough to make the two count as different.
    EXPECT_GT(diff / n, 1e-3);
}

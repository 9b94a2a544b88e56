// The synthesiser's registry, cache and finishing, on recipes of this test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "AudioTestKit.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audio_test;

namespace {
// A loud offset tone that neither starts nor ends on silence: all of that is the finishing's job.
std::vector<float> RawTone(int frames, int channels) {
    std::vector<float> s(static_cast<size_t>(frames * channels));
    // Each channel of a frame gets the same value. Frame 0 is 0.3 + 2 = 2.3, and the tone swings
    // from about -1.7 to 2.3, so the finishing has both an offset to remove and a level to bring
    // down.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) s[static_cast<size_t>(i * channels + c)] = 0.3f + 2.f * std::cos(0.05f * i);
    return s;
}

// Counts the runs of the TestChirp recipe over the whole process, whichever test caused them, so
// tests compare differences rather than totals.
int g_toneMade = 0;
// The registry outlives a single test and warns about a name it already has, so the recipes go in
// once. Each test still calls this first, which lets it run alone or in another order.
void RegisterTestRecipes() {
    static std::once_flag once;
    std::call_once(once, [] {
        Synth::Register({"TestChirp", Synth::Kind::Effect, 0.6f, 1, 0, false, [] {
                             ++g_toneMade;
                             return RawTone(9600, 1);
                         }});
        Synth::Register({"TestHum", Synth::Kind::Loop, 0.4f, 1, 4800, false, [] { return RawTone(4800, 1); }});
        // The only recipe here whose samples are made later: its 96000 frames are stated up front,
        // which is how the clip can report 2 s before it has been rendered.
        Synth::Register({"TestSong", Synth::Kind::Music, 0.5f, 2, 96000, true, [] { return RawTone(96000, 2); }});
    });
}

// samples() counts frames, not values, so it is multiplied by the channels to cover the whole
// interleaved buffer.
float Peak(const AudioClip& clip) {
    float p = 0;
    for (int i = 0; i < clip.samples() * clip.channels(); ++i) p = std::max(p, std::fabs(clip.data()[i]));
    return p;
}
// The average of all values, which is the clip's constant offset; the raw tone's is about 0.3.
double Mean(const AudioClip& clip) {
    double sum = 0;
    for (int i = 0; i < clip.samples() * clip.channels(); ++i) sum += clip.data()[i];
    return sum / (clip.samples() * clip.channels());
}
}  // namespace

TEST(Synth, FinishesEveryClipToItsRecipesLevelWithoutOffset) {
    RegisterTestRecipes();
    for (const char* name : {"TestChirp", "TestHum"}) {
        SCOPED_TRACE(name);
        auto clip = Synth::Render(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frequency(), 48000);
        EXPECT_NEAR(Peak(*clip), std::string(name) == "TestChirp" ? 0.6f : 0.4f, 1e-4f);
        EXPECT_LT(std::fabs(Mean(*clip)), 2e-3);
    }
    // Effects start and end on silence (the raw tone starts at its peak); loops keep their edges (the
    // recipe makes the seam).
    auto chirp = Synth::Render("TestChirp");
    // Within 1% of the recipe's peak of 0.6, so at most 0.006.
    EXPECT_LT(std::fabs(chirp->data()[0]), 0.01f * 0.6f);
    EXPECT_LT(std::fabs(chirp->data()[chirp->samples() - 1]), 0.01f * 0.6f);
    // The raw hum starts at its highest value, so after scaling to 0.4 its first sample stays near
    // that peak. A fade-in would bring it close to 0 and fail here.
    EXPECT_GT(std::fabs(Synth::Render("TestHum")->data()[0]), 0.3f);
}

TEST(Synth, KnowsWhatWasRegisteredAndKeepsTheFirstRecipeOfAName) {
    RegisterTestRecipes();
    auto names = Synth::Names();
    for (const char* name : {"TestChirp", "TestHum", "TestSong"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    auto music = Synth::MusicNames();
    EXPECT_NE(std::find(music.begin(), music.end(), "TestSong"), music.end());
    EXPECT_EQ(std::find(music.begin(), music.end(), "TestHum"), music.end());
    EXPECT_TRUE(Synth::IsLoop("TestHum"));
    EXPECT_TRUE(Synth::IsLoop("TestSong"));
    EXPECT_FALSE(Synth::IsLoop("TestChirp"));
    EXPECT_FALSE(Synth::IsLoop("NoSuchSound"));

    LogCapture log;
    // Differs from the first recipe in both kind and channel count, so the two checks below can
    // tell which of them was kept.
    Synth::Register({"TestChirp", Synth::Kind::Loop, 0.1f, 2, 0, false, [] { return RawTone(10, 2); }});
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Synth already has a sound named TestChirp; the first recipe stays"));
    EXPECT_FALSE(Synth::IsLoop("TestChirp"));
    EXPECT_EQ(Synth::Render("TestChirp")->channels(), 1);
}

TEST(Synth, CachesWhatItMakesAndRendersFreshOnRequest) {
    RegisterTestRecipes();
    auto clip = Synth::Make("TestChirp");
    // Read after the first Make(), which may or may not have run the recipe, depending on whether
    // an earlier test had already filled the cache.
    const int made = g_toneMade;
    EXPECT_EQ(Synth::Make("TestChirp"), clip);
    EXPECT_EQ(g_toneMade, made);
    auto fresh = Synth::Render("TestChirp");
    // A different clip object with equal samples: Render() runs the recipe again and does not hand
    // out the cached clip.
    EXPECT_NE(fresh, clip);
    EXPECT_EQ(g_toneMade, made + 1);
    ASSERT_EQ(fresh->samples(), clip->samples());
    // The clip is mono, so samples() spans the whole buffer. Exact equality holds because the
    // recipe gives the same tone on every run.
    EXPECT_TRUE(std::equal(fresh->data(), fresh->data() + fresh->samples(), clip->data()));
}

TEST(Synth, UnknownNameLogsAnErrorAndGivesNothing) {
    RegisterTestRecipes();
    LogCapture log;
    // Differs from a registered name only in case.
    EXPECT_EQ(Synth::Make("testchirp"), nullptr);  // exact names only
    EXPECT_TRUE(log.Has(LogLevel::Error, "Synth has no sound named testchirp"));
    EXPECT_EQ(Synth::Render("nothing"), nullptr);
    EXPECT_FALSE(Synth::Has("nothing"));
}

TEST(Synth, DeferredClipPlaysOnceItsSamplesAreReady) {
    RegisterTestRecipes();
    NullAudioBackend& dev = ManualDevice();
    auto clip = Synth::Make("TestSong");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);  // known before the samples exist
    AudioSource* s = Source(clip);
    s->SetLoop(true);
    // Played before the wait on purpose: the source has to accept a clip whose samples may not be
    // there yet and sound once they are.
    s->Play();
    // Pulling depends on this wait: frames pulled before the samples exist could not show whether
    // the clip sounds.
    ASSERT_TRUE(clip->WaitUntilReady());
    // The first second only moves playback along; the level is measured over the next one, with
    // looping on so the clip's 2 s length cannot end it.
    dev.Pull(48000);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(Peak(PullLeft(dev, 48000)), 0.01f);
}

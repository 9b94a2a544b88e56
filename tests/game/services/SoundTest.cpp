// Sound: lookup by exact name, the two not-found messages, the playing operations, fades, music
// order, the music volume slider and footsteps.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/interaction/FootStepSound.h"
#include "game/interaction/MusicPlay.h"
#include "game/interaction/SetVolume.h"
#include "game/services/AudioManager.h"

using engine::AudioSource;
using engine::GameObject;
using game::AudioManager;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A quiet mono sine at 48000 samples per second, so 0.5 seconds gives 24000 samples. Clip lengths
// are therefore exact, and the timing checks below depend on that.
std::shared_ptr<engine::AudioClip> Tone(const char* name, float seconds) {
    const int frames = static_cast<int>(seconds * 48000.0f);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = 0.2f * std::sin(static_cast<float>(i) * 0.05f);
    return engine::AudioClip::FromSamples(name, std::move(samples), 1);
}

// Play on awake is off, so any voice, clip or volume seen on the source later was put there by the
// call under test.
AudioSource* QuietSource(const char* name) {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
}

// Gives each test a manager with its own source and three records. Tests pass a caller's source or
// leave it out, then read the result from the source itself.
class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        auto* go = GameObject::Create("AudioManager");
        // The source sits on the same object as the manager and is added first, so the manager's
        // Start can find it.
        own = go->AddComponent<AudioSource>();
        own->SetPlayOnAwake(false);
        manager = go->AddComponent<AudioManager>();
        // Has to be looked up before the records are made, because Record copies this group into
        // each of them.
        sfx = engine::AudioMixer::Main()->FindGroup("SFX");
        // Tests refer to these records by position, so new ones belong at the end. The first two
        // names differ only in case and have different clips and volumes, which shows which of
        // them was matched.
        manager->sounds = {
            Record("WaterSplash", Tone("splash", 0.5f), 0.7f, false),
            Record("watersplash", Tone("quiet splash", 0.5f), 0.3f, false),
            Record("TapWater", Tone("tap", 1.0f), 0.8f, true),
        };
        engine::HeadlessRunner(Frame).RunFrames(1);  // Start finds the manager's own source
    }
    game::Sound Record(const char* name, std::shared_ptr<engine::AudioClip> clip, float volume, bool loop) {
        game::Sound s;
        s.name = name;
        s.clip = std::move(clip);
        s.volume = volume;
        s.loop = loop;
        s.mixerGroup = sfx;
        return s;
    }
    AudioManager* manager = nullptr;
    AudioSource* own = nullptr;
    std::shared_ptr<engine::AudioMixerGroup> sfx;
};

TEST_F(Sounds, NamesMatchExactlyAndCaseMatters) {
    AudioSource* source = QuietSource("Tank");
    manager->PlaySound("watersplash", source);
    EXPECT_EQ(source->clip(), manager->sounds[1].clip);
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    manager->PlaySound("WaterSplash", source);
    EXPECT_EQ(source->clip(), manager->sounds[0].clip);
    EXPECT_FLOAT_EQ(source->volume(), 0.7f);
}

// The volumes 0.42 and 0.24 match no record, so a lookup that wrote to a source before failing
// would show up.
TEST_F(Sounds, AMissingNameLogsAndLeavesEverySourceUntouched) {
    AudioSource* source = QuietSource("Tank");
    source->SetVolume(0.42f);
    own->SetVolume(0.24f);
    engine::LogCapture log;
    manager->PlaySound("Splash");
    manager->PlaySound("Splash", source);
    manager->PlaySoundOneShot("Splash", source);
    // One error from each of the three calls above. The manager's own one-shot below reports a
    // warning with a different text instead.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Can't find Splash clip"));
    manager->PlaySoundOneShotInAudioManager("Splash");
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Can't find Splash clip or audio source missing"));
    EXPECT_FLOAT_EQ(source->volume(), 0.42f);
    EXPECT_FLOAT_EQ(own->volume(), 0.24f);
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_EQ(own->clip(), nullptr);
    EXPECT_EQ(source->voiceCount() + own->voiceCount(), 0);
}

TEST_F(Sounds, TheManagerWithoutItsSourceWarnsForItsOwnOneShots) {
    // The record exists, so only the missing source can cause the warning. It is cleared here
    // because Start has already filled it in.
    manager->audioSource = nullptr;
    engine::LogCapture log;
    manager->PlaySoundOneShotInAudioManager("WaterSplash");
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Can't find WaterSplash clip or audio source missing"));
}

TEST_F(Sounds, OneShotsTakeTheRecordsGroupAndVolume) {
    AudioSource* source = QuietSource("Tank");
    manager->PlaySoundOneShot("WaterSplash", source);
    EXPECT_FLOAT_EQ(source->volume(), 0.7f);
    // The record's volume and group are written to the source itself, so they stay there after the
    // one-shot.
    EXPECT_EQ(source->outputAudioMixerGroup(), sfx);
    EXPECT_EQ(source->voiceCount(), 1);
    EXPECT_EQ(source->clip(), nullptr);  // a one-shot does not take the source's clip

    manager->PlaySoundOneShotInAudioManager("watersplash");
    EXPECT_FLOAT_EQ(own->volume(), 0.3f);
    EXPECT_EQ(own->voiceCount(), 1);

    // PlaySound on the manager's own source sets the clip too, then plays it once.
    manager->PlaySound("TapWater");
    EXPECT_EQ(own->clip(), manager->sounds[2].clip);
    EXPECT_TRUE(own->loop());
    EXPECT_FLOAT_EQ(own->volume(), 0.8f);
}

TEST_F(Sounds, PlayingOnACallersSourceLoopsWhenTheRecordLoops) {
    AudioSource* tap = QuietSource("Tap");
    manager->PlaySound("TapWater", tap);
    EXPECT_TRUE(tap->loop());
    EXPECT_EQ(tap->outputAudioMixerGroup(), sfx);
    // The clip lasts 1 second, so without looping it would have ended long before 2.5 seconds.
    engine::HeadlessRunner(Frame).RunSeconds(2.5f);  // longer than the clip
    EXPECT_TRUE(tap->isPlaying());
}

TEST_F(Sounds, AFadeAtSpeed06EndsAfterAbout165Seconds) {
    AudioSource* tap = QuietSource("Tap");
    manager->PlaySound("TapWater", tap);
    // PlaySound has set the record's 0.8, so the volume is raised to 1.0 to give the fade a round
    // starting point.
    tap->SetVolume(1.0f);
    manager->StopSoundSlowly(tap, 0.6f);
    engine::HeadlessRunner(Frame).RunSeconds(1.55f);
    EXPECT_GT(tap->volume(), 0.01f);
    EXPECT_TRUE(tap->clip());
    engine::HeadlessRunner(Frame).RunSeconds(0.2f);
    // At the end the volume goes to exactly 0, the source stops and loses its clip, and the fade
    // is no longer counted.
    EXPECT_FLOAT_EQ(tap->volume(), 0.0f);
    EXPECT_FALSE(tap->isPlaying());
    EXPECT_EQ(tap->clip(), nullptr);
    EXPECT_EQ(manager->ActiveFadeCount(), 0);
}

TEST_F(Sounds, TwoFadesOnOneSourceBothLowerIt) {
    AudioSource* tap = QuietSource("Tap");
    manager->PlaySound("TapWater", tap);
    tap->SetVolume(1.0f);
    manager->StopSoundSlowly(tap, 0.6f);
    manager->StopSoundSlowly(tap, 0.6f);
    // Together the two fades take off 1.2 a second, so they are done after about 0.83 seconds. A
    // single one would still be at 1.0 - 0.54 = 0.46 here.
    engine::HeadlessRunner(Frame).RunSeconds(0.9f);
    EXPECT_EQ(tap->clip(), nullptr);
}

TEST_F(Sounds, EndStopSoundsStopsTheFadesWhereTheyAre) {
    AudioSource* tap = QuietSource("Tap");
    manager->PlaySound("TapWater", tap);
    tap->SetVolume(1.0f);
    manager->StopSoundSlowly(tap, 0.6f);
    engine::HeadlessRunner(Frame).RunSeconds(0.5f);
    manager->EndStopSounds();
    // After half a second the volume is near 1.0 - 0.3 = 0.7. Ending the fades neither restores it
    // nor finishes the job: the level and the clip both stay.
    const float held = tap->volume();
    EXPECT_LT(held, 0.8f);
    engine::HeadlessRunner(Frame).RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(tap->volume(), held);
    EXPECT_TRUE(tap->clip());
}

TEST_F(Sounds, AFadeWithoutASourceFadesTheManagersOwn) {
    manager->PlaySound("TapWater");
    own->SetVolume(0.5f);
    // A null source stands for the manager's own. From 0.5 at speed 1.0 the fade needs about 0.49
    // seconds, so 0.6 is enough.
    manager->StopSoundSlowly(nullptr, 1.0f);
    engine::HeadlessRunner(Frame).RunSeconds(0.6f);
    EXPECT_EQ(own->clip(), nullptr);
}

TEST_F(Sounds, ASecondManagerRemovesItself) {
    auto* second = GameObject::Create("Second audio manager");
    second->AddComponent<AudioManager>();
    // The check comes after a frame has run. The whole second object has to be gone, not just its
    // component, and the shared instance must still be the first manager.
    engine::HeadlessRunner(Frame).RunFrames(1);
    EXPECT_EQ(GameObject::Find("Second audio manager"), nullptr);
    EXPECT_EQ(AudioManager::audioManagerInstance.get(), manager);
}

TEST(GameSounds, EveryNamedGameSoundHasARecord) {
    const auto sounds = AudioManager::MakeGameSounds();
    for (const char* name : {"OpenInventory", "CloseInventory", "BuyItem", "GetMoney", "GiveFood", "TakeOffBackground",
                             "HitBackground", "AttackOnFish", "PickOff", "WaterSplash", "PutSalt", "TapWater", "GetWaterToBucket"}) {
        auto it = std::find_if(sounds.begin(), sounds.end(), [&](const game::Sound& s) { return s.name == name; });
        // Stops before the iterator is used, since a name that was not found leaves it at end().
        ASSERT_NE(it, sounds.end()) << name;
        EXPECT_TRUE(it->clip) << name;
        EXPECT_TRUE(it->mixerGroup) << name;
    }
}

// ---- music ----

struct Jukebox {
    game::MusicPlay* music = nullptr;
    AudioSource* source = nullptr;
};

// Builds a player with short songs whose volumes rise by 0.1: 0.2, 0.3, 0.4. The number given is
// that of the song before the first one to play, so 0 starts with song 1 and -1 with song 0.
Jukebox MakeJukebox(int songs, int numberOfCurrentSong) {
    engine::BuildScope build;
    auto* go = GameObject::Create("Music");
    Jukebox j;
    j.source = go->AddComponent<AudioSource>();
    j.source->SetPlayOnAwake(false);
    j.music = go->AddComponent<game::MusicPlay>();
    for (int i = 0; i < songs; ++i) {
        // All songs share the name "song", so they can only be told apart by their clip pointers,
        // as Playing does.
        j.music->musicPlaylist.push_back(Tone("song", 0.25f));
        j.music->musicVolumeList.push_back(0.2f + 0.1f * static_cast<float>(i));
    }
    j.music->numberOfCurrentSong = numberOfCurrentSong;
    return j;
}

// The index of the song now playing.
int Playing(const Jukebox& j) {
    for (size_t i = 0; i < j.music->musicPlaylist.size(); ++i)
        if (j.source->clip() == j.music->musicPlaylist[i]) return static_cast<int>(i);
    // The source holds no clip from the playlist.
    return -1;
}

TEST(Music, PlaysInOrderAndStartsAgainAfterTheLastSong) {
    Jukebox j = MakeJukebox(3, 0);
    std::vector<int> order;
    // Five songs need four changes, about 4 * 0.25 = 1 second or 60 frames. The limit of 90 leaves
    // room for late changes and ends the loop if the music gets stuck.
    for (int frame = 0; frame < 90 && order.size() < 5; ++frame) {
        engine::Runtime::Get().Tick(Frame);
        const int now = Playing(j);
        // Only changes are noted, because the same song is seen on many frames in a row.
        if (order.empty() || order.back() != now) order.push_back(now);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1, 2}));
    EXPECT_TRUE(j.source->isPlaying());
}

// Starting from number 1, the next song is 2, whose volume is 0.2 + 2 * 0.1 = 0.4.
TEST(Music, EachSongGetsItsVolume) {
    Jukebox j = MakeJukebox(3, 1);
    engine::Runtime::Get().Tick(Frame);
    EXPECT_EQ(Playing(j), 2);
    EXPECT_FLOAT_EQ(j.source->volume(), 0.4f);
}

TEST(Music, StaysSilentWhenSwitchedOffAfterTheSongEnds) {
    Jukebox j = MakeJukebox(2, -1);
    engine::Runtime::Get().Tick(Frame);
    EXPECT_EQ(Playing(j), 0);
    j.music->canPlayMusic = false;
    // Long enough for the 0.25 second song to end and a next one to begin. The number staying at 0
    // shows that none was chosen.
    engine::HeadlessRunner(Frame).RunSeconds(1.0f);
    EXPECT_EQ(j.music->numberOfCurrentSong, 0);
    EXPECT_FALSE(j.source->isPlaying());
}

TEST(Music, NeedsItsAudioSource) {
    engine::LogCapture log;
    auto* music = GameObject::Create("Music")->AddComponent<game::MusicPlay>();
    // Checked before any frame has run, so the error has to come while the component is being
    // added.
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Can't find AudioSourceComponent"));
    music->musicPlaylist.push_back(Tone("song", 0.2f));
    engine::HeadlessRunner(Frame).RunFrames(3);  // and plays nothing without it
    // Still -1, so no song was picked even though the playlist now has one.
    EXPECT_EQ(music->numberOfCurrentSong, -1);
}

// The slider value is turned into decibels as 20 * log10(value): 0.5 gives -6.02 and 0.1 gives
// -20. Every mixer in the list has to receive the same level.
TEST(MusicVolume, SliderDrivesMusicVolInDecibels) {
    auto* slider = GameObject::Create("Slider")->AddComponent<game::SetVolume>();
    auto other = engine::AudioMixer::Create("Other");
    // The second mixer needs its own parameter called MusicVol, because the slider addresses it by
    // that name.
    other->ExposeVolume("MusicVol", other->AddGroup("Music"));
    slider->mixers = {engine::AudioMixer::Main(), other};
    for (auto [value, db] : {std::pair{1.0f, 0.0f}, {0.5f, -6.0206f}, {0.1f, -20.0f}, {0.01f, -40.0f}}) {
        slider->SetLevel(value);
        for (const auto& mixer : slider->mixers) {
            // A starting value far from any level, so a read that left it alone could not pass.
            float got = 1e9f;
            ASSERT_TRUE(mixer->GetFloat("MusicVol", got));
            EXPECT_NEAR(got, db, 1e-3f) << value;
        }
    }
}

// ---- footsteps ----

TEST(FootSteps, NeverRepeatTheExcludedRecord) {
    auto* steps = GameObject::Create("Walker")->AddComponent<game::FootStepSound>();
    steps->footStepArray = {{Tone("a", 0.1f), 0.5f}, {Tone("b", 0.1f), 0.6f}, {Tone("c", 0.1f), 0.7f}};
    steps->lastStepNumber = 1;
    // Draws land on 1, 1, then 2: the first two are drawn again.
    std::vector<float> draws{0.5f, 0.4f, 0.9f};
    size_t next = 0;
    // A draw is scaled by the three records: 0.5 * 3 = 1.5 gives 1, 0.4 * 3 = 1.2 gives 1, and 0.9
    // * 3 = 2.7 gives 2. Further draws repeat the last value, so the list is never read past its
    // end.
    engine::Random::SetSource([&] { return draws[std::min(next++, draws.size() - 1)]; });
    EXPECT_EQ(steps->DrawStepIndex(), 2);
    // The source refers to local variables, so it must be removed before they go out of scope. The
    // loop below then uses ordinary random draws.
    engine::Random::SetSource(nullptr);
    for (int i = 0; i < 200; ++i) EXPECT_NE(steps->DrawStepIndex(), 1);
}

// With one record that is also the excluded one, drawing again could never succeed, so the
// exclusion has to give way. An empty list gives -1, and playing must accept that without touching
// the list.
TEST(FootSteps, WithOnlyTheExcludedRecordItPlaysThatOne) {
    auto* go = GameObject::Create("Walker");
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    auto* steps = go->AddComponent<game::FootStepSound>();
    steps->audioSource = source;
    steps->footStepArray = {{Tone("only", 0.2f), 0.55f}};
    steps->lastStepNumber = 0;
    steps->PlayRandomStepSound();
    EXPECT_EQ(source->clip(), steps->footStepArray[0].clip);
    EXPECT_FLOAT_EQ(source->volume(), 0.55f);
    EXPECT_TRUE(source->isPlaying());
    steps->footStepArray.clear();
    EXPECT_EQ(steps->DrawStepIndex(), -1);
    steps->PlayRandomStepSound();  // nothing to play, nothing breaks
}

}  // namespace

// The preference-backed values: defaults when absent, every access goes to the store.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/interaction/PlayerMove.h"
#include "game/session/PrefKeys.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using S = SavedValueBetweenScenes;

// Passes only if the preference store is empty at the start, so it depends on the engine reset
// that the shared test main does before each case.
TEST(SavedValueBetweenScenes, AbsentKeysGiveTheirDefaults) {
    EXPECT_EQ(S::Money(), 200);
    EXPECT_EQ(S::LifetimeMoney(), 200);
    EXPECT_EQ(S::Gems(), 0);
    EXPECT_EQ(S::LifetimeGems(), 0);
    EXPECT_EQ(S::TimeScaleSpeed(), 1);
    EXPECT_EQ(S::InCodeSpeed(), 1);
    EXPECT_FALSE(S::IsDevModeEnabled());
    EXPECT_TRUE(S::IsFishParamsTracked());
    // A plain static rather than a stored value; 1 is also the product of the two default speeds,
    // 1 * 1.
    EXPECT_EQ(S::SpeedAcceleration, 1);
}

TEST(SavedValueBetweenScenes, PropertiesHaveNoCache) {
    S::SetMoney(350);
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 350);
    PlayerPrefs::SetInt("Money", 12);  // written behind the property's back
    EXPECT_EQ(S::Money(), 12);
    S::SetGems(7);
    S::SetLifetimeGems(9);
    S::SetLifetimeMoney(1000);
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("LifetimeGems"), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("LifetimeMoney"), 1000);
    S::SetIsFishParamsTracked(false);
    // Booleans are stored as integers, so false reads back as 0.
    EXPECT_EQ(PlayerPrefs::GetInt("FishParametersTracked"), 0);
    PlayerPrefs::SetInt("DevModeEnabledNew", 2);  // only 1 means on
    EXPECT_FALSE(S::IsDevModeEnabled());
    S::SetIsDevModeEnabled(true);
    EXPECT_TRUE(S::IsDevModeEnabled());
}

TEST(SavedValueBetweenScenes, SpeedFactorIsTheProductOfTheTwoStoredSpeeds) {
    // InCodeSpeed is still absent here and counts as its default 1, giving 3 * 1 = 3; the next set
    // gives 3 * 4 = 12.
    S::SetTimeScaleSpeed(3);
    EXPECT_EQ(S::SpeedAcceleration, 3);
    S::SetInCodeSpeed(4);
    EXPECT_EQ(S::SpeedAcceleration, 12);
    EXPECT_EQ(PlayerPrefs::GetInt("TimeScaleSpeed"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("InCodeSpeed"), 4);
    // Reading alone never changes the factor: only a set does.
    PlayerPrefs::SetInt("InCodeSpeed", 10);
    // Multiplying the stored values now would give 3 * 10 = 30; the factor keeps 12 because the
    // direct write bypassed the setters.
    EXPECT_EQ(S::SpeedAcceleration, 12);
}

// The first component to be added claims Instance. A later one leaves it alone and requests
// destruction of the object it sits on, so order of creation decides which survives.
TEST(SavedValueBetweenScenes, SecondInstanceDestroysItsOwnObject) {
    auto* first = engine::GameObject::Create("Saved values")->AddComponent<S>();
    engine::GameObject* other = engine::GameObject::Create("Saved values copy");
    other->AddComponent<S>();
    EXPECT_EQ(S::Instance.get(), first);
    EXPECT_TRUE(other->IsDestroyRequested());
    EXPECT_EQ(first->gameObject()->scene(), 0);  // survives scene loads
}

}  // namespace
}  // namespace game

namespace game {
namespace {

using engine::PlayerPrefs;
using S = SavedValueBetweenScenes;

// Each mixer exposes its master volume under the same parameter name, so one name works for
// setting and reading them all.
std::shared_ptr<engine::AudioMixer> Mixer(const char* name) {
    auto mixer = engine::AudioMixer::Create(name);
    mixer->ExposeVolume("MusicVol", mixer->master());
    return mixer;
}

float Level(const std::shared_ptr<engine::AudioMixer>& mixer) {
    // A start value that no test expects, so a lookup that leaves v untouched fails the comparison
    // instead of passing by chance.
    float v = 1234.0f;
    mixer->GetFloat("MusicVol", v);
    return v;
}

TEST(SavedValueBetweenScenes, SoundOptionsGoToEveryMixerAndBack) {
    // The levels are exactly representable as floats, which is why the checks below can compare
    // with EXPECT_EQ.
    PlayerPrefs::SetString("OptionsFile",
                           R"({"mainVolumeSettings":-10.0,"mainVolumeSliderValue":0.5,"musicSettings":-20.0,"effectsSettings":-3.5})");
    auto master = Mixer("Master"), music = Mixer("Music"), tank = Mixer("Tank"), gui = Mixer("Gui"),
         player = Mixer("Player"), fish = Mixer("Fish"), envo = Mixer("Envo");
    engine::GameObject* go = engine::GameObject::Create("Saved values");
    S* values = nullptr;
    {
        // The mixers must be assigned before the component applies the stored options, so adding
        // it and filling its fields share one build scope, and the levels are checked after that
        // scope closes.
        engine::BuildScope build;
        values = go->AddComponent<S>();
        values->mixerMaster = master;
        values->musicMaster = music;
        values->aquariumMixer = tank;
        values->guiMixer = gui;
        values->playerMixer = player;
        values->fishMixer = fish;
        values->envoMixer = envo;
    }
    EXPECT_EQ(Level(master), -10.0f);
    EXPECT_EQ(Level(music), -20.0f);
    // The single effects level fans out to these five mixers.
    for (const auto& m : {tank, gui, player, fish, envo}) EXPECT_EQ(Level(m), -3.5f) << m->name();
    EXPECT_EQ(values->LastOptions().mainVolumeSliderValue, 0.5f);

    master->SetFloat("MusicVol", -6.0f);
    music->SetFloat("MusicVol", 0.0f);
    // Only the tank mixer moves while the other four effects mixers stay at -3.5, so the -12.0
    // saved below shows that the effects level is read back from aquariumMixer.
    tank->SetFloat("MusicVol", -12.0f);
    values->SaveGameOptionsValues();
    // The whole string is compared, so key order and number format count too. The slider value has
    // no mixer behind it: 0.5 is carried over from the loaded options.
    EXPECT_EQ(PlayerPrefs::GetString("OptionsFile"),
              R"({"mainVolumeSettings":-6.0,"mainVolumeSliderValue":0.5,"musicSettings":0.0,"effectsSettings":-12.0})");
}

TEST(SavedValueBetweenScenes, AbsentOrUnreadableOptionsLeaveTheMixersAsAuthored) {
    // Empty text, truncated JSON and no key at all. The list type is spelled out because string
    // literals and nullptr together give no common type to deduce.
    for (const char* stored : std::initializer_list<const char*>{"", "{\"mainVolumeSettings\":", nullptr}) {
        // Each pass needs its own reset: otherwise the absent case would find the previous string,
        // and the new component would be a second instance.
        engine::Runtime::Get().Reset();
        if (stored) PlayerPrefs::SetString("OptionsFile", stored);
        auto master = Mixer("Master");
        master->SetFloat("MusicVol", -7.0f);
        engine::GameObject* go = engine::GameObject::Create("Saved values");
        {
            engine::BuildScope build;
            go->AddComponent<S>()->mixerMaster = master;
        }
        EXPECT_EQ(Level(master), -7.0f) << (stored ? stored : "(absent)");
    }
}

TEST(SavedValueBetweenScenes, KeyBindingsByNameAndBindingsNamingNoKeyStayAsAuthored) {
    // These codes are static, so known values are set first; a binding that was skipped can then
    // be told from one that was applied.
    PlayerMove::forwardMovmentCode = static_cast<int>(engine::KeyCode::W);
    PlayerMove::backwardMovmentCode = static_cast<int>(engine::KeyCode::S);
    PlayerMove::leftdMovmentCode = static_cast<int>(engine::KeyCode::A);
    PlayerMove::rightMovmentCode = static_cast<int>(engine::KeyCode::D);
    // One valid name, one unknown, one empty and "None": only the first may change its movement
    // code.
    PlayerPrefs::SetString("ControlsFile",
                           R"({"saveVersionNumber":1,"openShopCode":"I","forwardMoveCode":"UpArrow",)"
                           R"("backwardMoveCode":"NoSuchKey","leftMoveCode":"","rightMoveCode":"None"})");
    // Capture has to begin before the component is added, since the bindings are read during
    // AddComponent when no build scope is open.
    engine::LogCapture log;
    engine::GameObject::Create("Saved values")->AddComponent<S>();
    EXPECT_EQ(PlayerMove::forwardMovmentCode, static_cast<int>(engine::KeyCode::UpArrow));
    EXPECT_EQ(PlayerMove::backwardMovmentCode, static_cast<int>(engine::KeyCode::S));
    EXPECT_EQ(PlayerMove::leftdMovmentCode, static_cast<int>(engine::KeyCode::A));
    EXPECT_EQ(PlayerMove::rightMovmentCode, static_cast<int>(engine::KeyCode::D));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "names no key (\"NoSuchKey\")"));
}

}  // namespace
}  // namespace game

// The preference-backed values: defaults when absent, every access goes to the store.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/SavedValueBetweenScenes.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using S = SavedValueBetweenScenes;

// Checks the static values of SavedValueBetweenScenes against PlayerPrefs: defaults read from a
// store without the keys, sets and gets that go straight through, and a speed factor that the two
// speed setters bring up to date. The last test turns to the component side, where a second
// instance gives way to the first. The defaults test needs the keys absent and the factor still at
// its starting value.
TEST(SavedValueBetweenScenes, AbsentKeysGiveTheirDefaults) {
    EXPECT_EQ(S::Money(), 200);
    EXPECT_EQ(S::LifetimeMoney(), 200);
    EXPECT_EQ(S::Gems(), 0);
    EXPECT_EQ(S::LifetimeGems(), 0);
    EXPECT_EQ(S::TimeScaleSpeed(), 1);
    EXPECT_EQ(S::InCodeSpeed(), 1);
    EXPECT_FALSE(S::IsDevModeEnabled());
    EXPECT_TRUE(S::IsFishParamsTracked());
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
    EXPECT_EQ(PlayerPrefs::GetInt("FishParametersTracked"), 0);
    PlayerPrefs::SetInt("DevModeEnabledNew", 2);  // only 1 means on
    EXPECT_FALSE(S::IsDevModeEnabled());
    S::SetIsDevModeEnabled(true);
    EXPECT_TRUE(S::IsDevModeEnabled());
}

TEST(SavedValueBetweenScenes, SpeedFactorIsTheProductOfTheTwoStoredSpeeds) {
    S::SetTimeScaleSpeed(3);
    // InCodeSpeed still counts as its default 1, so the factor is 3 * 1; setting it to 4 then
    // gives 3 * 4 = 12.
    EXPECT_EQ(S::SpeedAcceleration, 3);
    S::SetInCodeSpeed(4);
    EXPECT_EQ(S::SpeedAcceleration, 12);
    EXPECT_EQ(PlayerPrefs::GetInt("TimeScaleSpeed"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("InCodeSpeed"), 4);
    // Reading alone never changes the factor: only a set does.
    PlayerPrefs::SetInt("InCodeSpeed", 10);
    // A product worked out on reading would be 3 * 10 = 30.
    EXPECT_EQ(S::SpeedAcceleration, 12);
}

TEST(SavedValueBetweenScenes, SecondInstanceDestroysItsOwnObject) {
    auto* first = engine::GameObject::Create("Saved values")->AddComponent<S>();
    engine::GameObject* other = engine::GameObject::Create("Saved values copy");
    other->AddComponent<S>();
    // The first component keeps Instance; the later one requests destruction of its own object
    // instead of taking over.
    EXPECT_EQ(S::Instance.get(), first);
    EXPECT_TRUE(other->IsDestroyRequested());
    EXPECT_EQ(first->gameObject()->scene(), 0);  // survives scene loads
}

}  // namespace
}  // namespace game

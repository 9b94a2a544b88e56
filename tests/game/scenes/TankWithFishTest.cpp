// The tank controller with real fish from the spawner: tallies, value, the water-type check of
// salting, and the death switch.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "game/creatures/CatchFish.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/interaction/PlayerExactLook.h"
#include "tests/game/scenes/SceneTestKit.h"

namespace {

// Stocks a tank of size 1 with real goldfish and clownfish and checks what the controller makes of
// them. Species are found by item id, so the cases don't depend on the numbering of the content.
// AddFish puts in a fish by raising the spawner's target and stepping a frame, after which tally,
// value and countdown are read from the tank and the fish. Cases about salting must call
// CalmEveryFish first, or a countdown from the missing filter would look like one caused by the
// salt.
int SpeciesOf(const char* fishItemId) {
    auto& data = game::GameData::Shared();
    return data.FindFishByItem(data.FindItem(fishItemId))->idNumber;
}

class TankWithFish : public ::testing::Test {
protected:
    void SetUp() override {
        scenetest::RegisterContent();
        tank = scenetest::MakeTank(1);
        scenetest::RunFor(scenetest::Frame);
        school = tank->GetSchoolController();
        goldfish = SpeciesOf("fish_goldfish");
        clownfish = SpeciesOf("fish_clownfish");
    }
    // Adds fish of a species through the spawner, one per frame, as stocking does.
    game::SchoolChild* AddFish(int species) {
        school->addFishID = species;
        school->_childAmount = school->FishCount() + 1;
        scenetest::RunFor(scenetest::Frame);
        return school->Fish().back();
    }
    // Fish in a tank without a filter start dying of lack of oxygen at once; the water-type checks
    // below start from no countdown at all.
    void CalmEveryFish() {
        for (game::SchoolChild* f : school->Fish()) f->GetCatchFish().StopKillFishInAquarium();
    }
    game::TankController* tank = nullptr;
    game::SchoolController* school = nullptr;
    int goldfish = 0, clownfish = 0;
};

TEST_F(TankWithFish, SpawnerKeepsTheTallyPerSpecies) {
    AddFish(goldfish);
    AddFish(goldfish);
    AddFish(clownfish);
    EXPECT_EQ(tank->GetNumberOfFishInAquarium(goldfish), 2);
    EXPECT_EQ(tank->GetNumberOfFishInAquarium(clownfish), 1);
    // The front of the list is the first goldfish added, so the goldfish tally must drop from 2 to
    // 1.
    game::SchoolChild* sold = school->Fish().front();
    school->RemoveFish(sold);
    EXPECT_EQ(tank->GetNumberOfFishInAquarium(goldfish), 1);
}

TEST_F(TankWithFish, ValueCountsLivingFishAndNotDeadOnes) {
    game::SchoolChild* a = AddFish(goldfish);
    game::SchoolChild* b = AddFish(goldfish);
    // A fish that cost nothing would make the checks below pass without proving anything.
    ASSERT_GT(a->GetFishCost(), 0);
    const float tankCost = tank->GetAquariumPlaceableItem()->itemCost;
    EXPECT_FLOAT_EQ(tank->GetAquariumValue(), tankCost + static_cast<float>(a->GetFishCost() + b->GetFishCost()));
    // A dead fish reports a cost of zero, and this is how it drops out of the tank's sum while the
    // other still counts.
    b->GetCatchFish().KillFishInAquarium("HungerDieReason");
    EXPECT_EQ(b->GetFishCost(), 0);
    EXPECT_FLOAT_EQ(tank->GetAquariumValue(), tankCost + static_cast<float>(a->GetFishCost()));
}

TEST_F(TankWithFish, SaltingDoomsFreshFishAndSparesSaltFish) {
    game::SchoolChild* fresh = AddFish(goldfish);
    game::SchoolChild* salt = AddFish(clownfish);
    ASSERT_EQ(fresh->GetFishWaterType(), "F");
    ASSERT_EQ(salt->GetFishWaterType(), "S");
    CalmEveryFish();
    salt->GetCatchFish().StartWaitAndKillInAquarium("HungerDieReason", 100);  // pending, to be cancelled

    tank->PutSaltToAquarium();
    EXPECT_EQ(tank->GetAquariumWaterType(), "S");
    EXPECT_TRUE(fresh->GetCatchFish().IsDying());
    EXPECT_EQ(fresh->GetCatchFish().DieReasonToLocalize, "BadWaterDieReason");
    // The countdown starts at the species' own number of seconds, not at one value shared by all
    // fish.
    EXPECT_FLOAT_EQ(fresh->GetCatchFish().TimeToDie, static_cast<float>(fresh->fishSetup->secondsToDie));
    EXPECT_FALSE(salt->GetCatchFish().IsDying());
    // Salting leaves the player's other actions switched off.
    EXPECT_FALSE(game::PlayerExactLook::canMakeOhterActions);
}

TEST_F(TankWithFish, WithFishDeathSwitchedOffSaltingStartsNoDeaths) {
    engine::PlayerPrefs::SetInt("FishParametersTracked", 0);
    game::SchoolChild* fresh = AddFish(goldfish);
    // With every countdown cleared, a fish found dying below could only have been doomed by the
    // salting.
    CalmEveryFish();
    tank->PutSaltToAquarium();
    EXPECT_FALSE(fresh->GetCatchFish().IsDying());
}

}  // namespace

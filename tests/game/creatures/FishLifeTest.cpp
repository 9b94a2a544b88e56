// The fish life step: hunger, the death countdown and its reasons, death and revival, worth.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/creatures/BornFishInAquariumManager.h"
#include "game/session/SavedValueBetweenScenes.h"
#include "tests/game/creatures/CreatureRig.h"

namespace game {
namespace {

using testing::FrameDriver;
using testing::TankRig;

// Follows a fish through hunger, the death countdown, death, revival, growth, breeding and
// hunting. Most tests call UpdateFishCondition directly in steps of one second, which makes hunger
// and countdown values easy to work out; frames are used where physics, coroutines or the removal
// of objects matter. The rig's tank starts at 24 degrees with a filter and a heater, so a fed fish
// has nothing fatal until a test changes something. A step judges the conditions that hold at that
// moment: it starts, runs or cancels the countdown, and changes made between steps usually show
// only after the next one.
class FishLife : public ::testing::Test {
protected:
    void SetUp() override {
        speciesA = testing::MakeSpecies(0);
        speciesB = testing::MakeSpecies(1);
        testing::RegisterRigTemplates({speciesA.get(), speciesB.get()});
        rig = TankRig::Create(2);
        rig.AddFilterAndHeater();
        frames.Frames(1);  // the tank and spawner start
        rig.SizeTally();
    }

    // The food is set after the fish is added so that each test starts from a known level; 0 means
    // starving from the very first step.
    SchoolChild* OneFish(float hunger = 100.0f) {
        SchoolChild* fish = rig.AddFish(0, 1).front();
        fish->SetHungerLvl(hunger);
        return fish;
    }
    // Offline-style steps of one second.
    static void Steps(SchoolChild* fish, int seconds) {
        // Whole seconds keep the countdown on whole numbers at factor 1, so a fish starving from
        // the start uses up its 600 s in exactly 600 steps.
        for (int i = 0; i < seconds; ++i) fish->UpdateFishCondition(1.0f, true);
    }

    std::unique_ptr<FishScriptable> speciesA, speciesB;
    TankRig rig;
    FrameDriver frames;
};

TEST_F(FishLife, HungerFallsByCapacityTimesRatePerHourTimesSpeedFactor) {
    struct Case {
        int speed;
        int seconds;
        float expected;
    };
    // The rate is 100 * 0.5 = 50 food an hour, times the speed factor. So 3600 s at factor 1 and
    // 900 s at factor 4 both cost 50, 1800 s at factor 4 empties the stomach, and 600 s at factor
    // 2 costs 16.667.
    for (const Case& c : {Case{1, 3600, 50.0f}, Case{4, 900, 50.0f}, Case{4, 1800, 0.0f}, Case{2, 600, 83.333f}}) {
        SavedValueBetweenScenes::SpeedAcceleration = c.speed;
        SchoolChild* fish = OneFish(100.0f);
        Steps(fish, c.seconds);
        EXPECT_NEAR(fish->FishHungerLvl, c.expected, 0.01f) << "speed " << c.speed << ", " << c.seconds << " s";
    }
    // A full fish at factor 4 still has food a little before the half hour.
    SchoolChild* fish = OneFish(100.0f);
    Steps(fish, 1790);
    EXPECT_GT(fish->FishHungerLvl, 0.5f);
}

// Two causes hold at once, and the order in which they are weighed differs: the temperature is
// stored when the countdown starts, but hunger is named when it ends. The step that starts the
// countdown also runs it, so death comes on step 600: one here, then 598 that leave a single
// second, then the last.
TEST_F(FishLife, StarvingAndTooWarmTogetherStoreTheTemperatureReasonButDieOfHunger) {
    SchoolChild* fish = OneFish(0.0f);
    rig.tank->SetCurrentTemperature(30.5f);  // 30 is above 28
    fish->UpdateFishCondition(1.0f, true);
    ASSERT_TRUE(fish->IsDying());
    EXPECT_FLOAT_EQ(fish->CatchFish().TimeToDie, 599.0f);  // started at secondsToDie, then one second ran
    EXPECT_EQ(fish->CatchFish().DieReasonToLocalize, "TemperatureDieReason");

    Steps(fish, 598);
    EXPECT_FALSE(fish->CatchFish().IsFishDead);
    Steps(fish, 1);
    EXPECT_TRUE(fish->CatchFish().IsFishDead);
    EXPECT_EQ(fish->CatchFish().DieReasonToLocalize, "HungerDieReason");
}

// Temperature and filter change between two steps, so every step finds something fatal and the
// countdown is never cancelled. 599 s are left after the first step, which 700 more steps surely
// use up. Food is still near 90 by then, so hunger plays no part.
TEST_F(FishLife, ReasonWhenTheCountdownEndsIsTheOneThatHoldsThen) {
    // Started by temperature; by the end the fish is only short of oxygen.
    SchoolChild* fish = OneFish(100.0f);
    rig.tank->SetCurrentTemperature(10.0f);
    Steps(fish, 1);
    ASSERT_EQ(fish->CatchFish().DieReasonToLocalize, "TemperatureDieReason");
    rig.tank->SetCurrentTemperature(24.0f);
    rig.RemoveFilter();
    Steps(fish, 700);
    EXPECT_TRUE(fish->CatchFish().IsFishDead);
    EXPECT_EQ(fish->CatchFish().DieReasonToLocalize, "OxygenDieReason");
}

// Adding food changes only the food level. The countdown is dropped by the next step, when it
// finds the fish no longer starving, so code that feeds a fish must not expect IsDying to change
// at once.
TEST_F(FishLife, FeedingADyingFishCancelsTheCountdownAtTheNextStep) {
    SchoolChild* fish = OneFish(0.0f);
    Steps(fish, 100);
    ASSERT_TRUE(fish->IsDying());
    fish->AddSomeFood(30.0f);
    EXPECT_TRUE(fish->IsDying());  // nothing changes until the fish lives its next step
    Steps(fish, 1);
    EXPECT_FALSE(fish->IsDying());
    EXPECT_EQ(fish->CatchFish().TimeToDie, CatchFish::NoCountdown);
}

TEST_F(FishLife, DeathSwitchOffCancelsTheCountdownAndStartsNoneWhileHungerStillFalls) {
    SchoolChild* fish = OneFish(0.0f);
    Steps(fish, 10);
    ASSERT_TRUE(fish->IsDying());
    engine::PlayerPrefs::SetInt("FishParametersTracked", 0);
    Steps(fish, 1);
    EXPECT_FALSE(fish->IsDying());

    // One unit of food lasts 72 s at 50 an hour. The remaining 1900 s or so are more than three
    // full countdowns, so a countdown running unseen would have killed the fish.
    SchoolChild* other = OneFish(1.0f);
    Steps(other, 2000);
    EXPECT_FLOAT_EQ(other->FishHungerLvl, 0.0f);
    EXPECT_FALSE(other->IsDying());
    EXPECT_FALSE(other->CatchFish().IsFishDead);

    // The switch is read at each step, and this fish is still starving, so one step is enough to
    // start its countdown.
    engine::PlayerPrefs::SetInt("FishParametersTracked", 1);
    Steps(other, 1);
    EXPECT_TRUE(other->IsDying());
}

TEST_F(FishLife, AFishDiesDuringALongOfflineRunAndStaysDeadWithoutGainingSatisfaction) {
    SchoolChild* fish = OneFish(100.0f);
    // Two hours to empty the stomach (0.5 of 100 per hour), then 600 s of countdown.
    Steps(fish, 2 * 3600 + 599);
    EXPECT_FALSE(fish->CatchFish().IsFishDead);
    // Together with the check before, this places the death between second 7799 and second 7801.
    // The margin allows for rounding in the food level, which may reach zero a step earlier or
    // later.
    Steps(fish, 2);
    ASSERT_TRUE(fish->CatchFish().IsFishDead);
    // Read after the death, then compared after another hour of steps. The dead list is checked
    // for a single entry, as those steps must not report the same death again.
    const float total = fish->SatisfactionModule().GetTotalSatisfaction();
    Steps(fish, 3600);
    EXPECT_TRUE(fish->CatchFish().IsFishDead);
    EXPECT_EQ(fish->CatchFish().DieReasonToLocalize, "HungerDieReason");
    EXPECT_FLOAT_EQ(fish->SatisfactionModule().GetTotalSatisfaction(), total);
    EXPECT_EQ(fish->gameObject()->tag(), "DeadFish");
    ASSERT_EQ(rig.tank->DeadFishList().size(), 1u);
    EXPECT_EQ(rig.tank->DeadFishList()[0].get(), fish->gameObject());
}

// The frame and the offline catch-up run the same life step: a fish living through one-second
// frames and a twin stepped as the catch-up steps it (its spawner off, so nothing else moves it)
// end the same hours in the same state, to the bit: growth, starving, the countdown, the death.
TEST_F(FishLife, AFishSteppedLiveAndOneSteppedOfflineOverTheSameHoursEndAlike) {
    // At factor 2 the 60 food burn at 100 an hour and are gone after 2160 s. The 600 s countdown
    // also runs twice as fast and takes 300 s, so both fish die near second 2460, and the rest of
    // the two hours covers the time after death.
    SavedValueBetweenScenes::SpeedAcceleration = 2;
    TankRig away = TankRig::Create(2);
    // Ten units away on both axes, so the two tanks and their fish cannot touch each other in the
    // physics world.
    away.tankObject->transform()->SetPosition(engine::Vector3(10, 0, 10));
    away.AddFilterAndHeater();
    frames.Frames(1);
    away.spawner->SetEnabled(false);
    SchoolChild* live = OneFish(60.0f);
    SchoolChild* offline = away.AddFish(0, 1).front();
    offline->SetHungerLvl(60.0f);

    // One frame is one second here, the same length as the offline step. With other frame lengths
    // the sums would round differently and the exact comparisons below would not hold.
    FrameDriver seconds(1.0f);
    const int hours = 2;  // at factor 2: four hours of life, long enough to starve and die
    for (int i = 0; i < hours * 3600; ++i) {
        seconds.Frames(1);
        offline->UpdateFishCondition(1.0f, true);
    }
    ASSERT_TRUE(live->CatchFish().IsFishDead);
    EXPECT_EQ(offline->CatchFish().IsFishDead, live->CatchFish().IsFishDead);
    EXPECT_EQ(offline->CatchFish().DieReasonToLocalize, live->CatchFish().DieReasonToLocalize);
    EXPECT_EQ(offline->CatchFish().TimeToDie, live->CatchFish().TimeToDie);
    EXPECT_EQ(offline->FishHungerLvl, live->FishHungerLvl);
    // Guards the next comparison: two fish that never gained any satisfaction would also be equal.
    EXPECT_GT(live->SatisfactionModule().GetTotalSatisfaction(), 0.0f);
    EXPECT_EQ(offline->SatisfactionModule().ToJson(), live->SatisfactionModule().ToJson());
    EXPECT_EQ(offline->SatisfactionModule().GetSatisfactionIncrease(), live->SatisfactionModule().GetSatisfactionIncrease());
}

// Death does not freeze the reason; each step writes the one that holds at the time. A dead fish
// left starving therefore keeps the hunger reason, while this one is fed first and then
// overheated. Only the countdown is closed to it, so it cannot die twice.
TEST_F(FishLife, ADeadFishGetsNoNewCountdownButItsReasonFollowsLaterConditions) {
    SchoolChild* fish = OneFish(0.0f);
    Steps(fish, 601);
    ASSERT_TRUE(fish->CatchFish().IsFishDead);
    fish->AddSomeFood(50.0f);
    Steps(fish, 1);  // nothing fatal any more: the spent countdown is cleared
    EXPECT_FALSE(fish->IsDying());
    rig.tank->SetCurrentTemperature(35.0f);
    Steps(fish, 1);
    EXPECT_FALSE(fish->IsDying());
    EXPECT_EQ(fish->CatchFish().DieReasonToLocalize, "TemperatureDieReason");
    EXPECT_TRUE(fish->CatchFish().IsFishDead);
}

// RemoveFilter only empties a list and tells no fish about it. Each one finds the missing oxygen
// in its own step, so all three have to be stepped.
TEST_F(FishLife, RemovingTheLastFilterStartsEveryFishsCountdownWithTheOxygenReason) {
    std::vector<SchoolChild*> fish = rig.AddFish(0, 3);
    for (SchoolChild* f : fish) f->SetHungerLvl(100.0f);
    rig.RemoveFilter();
    for (SchoolChild* f : fish) {
        f->UpdateFishCondition(0.5f, true);
        EXPECT_TRUE(f->IsDying());
        EXPECT_EQ(f->CatchFish().DieReasonToLocalize, "OxygenDieReason");
    }
}

// The salt starts the countdowns directly, without a step. A step looks at food, temperature and
// oxygen, all in order here, and therefore cancels what the salt began. The very short step shows
// that this does not depend on how much time passes.
TEST_F(FishLife, SaltingHealthyFreshWaterFishStartsCountdownsThatTheirNextStepCancels) {
    std::vector<SchoolChild*> fish = rig.AddFish(0, 2);
    for (SchoolChild* f : fish) f->SetHungerLvl(100.0f);
    rig.tank->PutSaltToAquarium();
    for (SchoolChild* f : fish) {
        EXPECT_TRUE(f->IsDying());
        EXPECT_EQ(f->CatchFish().DieReasonToLocalize, "BadWaterDieReason");
        f->UpdateFishCondition(0.02f, false);
        EXPECT_FALSE(f->IsDying());
    }
}

// After 100 steps 500 s are left. A second start asking for 5 s must not touch that, or a new
// cause could kill a fish almost at once; it replaces only the stored reason.
TEST_F(FishLife, ARunningCountdownIsNeverRestartedOrShortened) {
    SchoolChild* fish = OneFish(0.0f);
    Steps(fish, 100);
    const float left = fish->CatchFish().TimeToDie;
    fish->CatchFish().StartWaitAndKillInAquarium("BadWaterDieReason", 5);
    EXPECT_FLOAT_EQ(fish->CatchFish().TimeToDie, left);
    EXPECT_EQ(fish->CatchFish().DieReasonToLocalize, "BadWaterDieReason");
}

// Killing turns a trigger that is moved by code into a solid body that physics moves, with gravity
// off so that it can rise. Revival has to undo each of these changes together with the tag, the
// dead list and the animation, as a fish left solid or non-kinematic would no longer swim like the
// others.
TEST_F(FishLife, DeathFloatsTheFishUpAsASolidBodyAndRevivalPutsItBack) {
    SchoolChild* fish = OneFish(100.0f);
    engine::GameObject* go = fish->gameObject();
    frames.Frames(2);
    fish->CatchFish().KillFishInAquarium("HungerDieReason");

    auto* body = go->GetComponent<engine::Rigidbody>();
    auto* box = go->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(fish->CatchFish().IsFishDead);
    EXPECT_EQ(go->tag(), "DeadFish");
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_FALSE(box->isTrigger());
    ASSERT_EQ(rig.tank->DeadFishList().size(), 1u);
    auto* anim = go->transform()->Find("Model")->gameObject()->GetComponent<engine::Animation>();
    EXPECT_FALSE(anim->enabled());
    for (auto* state : anim->states()) EXPECT_EQ(state->speed(), 0.0f);

    const float y0 = go->transform()->position().y;
    frames.Frames(10);
    EXPECT_GT(go->transform()->position().y, y0);  // drifting up
    // Calling it twice must not list the fish twice, or one revival or removal could leave an
    // entry behind.
    fish->CatchFish().KillFishInAquarium("OxygenDieReason");  // already dead: nothing
    EXPECT_EQ(rig.tank->DeadFishList().size(), 1u);

    fish->CatchFish().Revive();
    EXPECT_FALSE(fish->CatchFish().IsFishDead);
    EXPECT_TRUE(fish->CatchFish().DieReasonToLocalize.empty());
    EXPECT_FALSE(fish->IsDying());
    EXPECT_EQ(go->tag(), "Fish");
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(rig.tank->DeadFishList().empty());
    EXPECT_TRUE(anim->enabled());
    for (auto* state : anim->states()) EXPECT_EQ(state->speed(), 1.0f);
}

// Revival clears the death and the countdown but not the hunger. The very next step finds the fish
// starving and begins again, so whoever revives a fish also has to remove the cause.
TEST_F(FishLife, ARevivedStarvingFishStartsANewCountdownUnlessFed) {
    SchoolChild* fish = OneFish(0.0f);
    Steps(fish, 601);
    ASSERT_TRUE(fish->CatchFish().IsFishDead);
    fish->CatchFish().Revive();
    Steps(fish, 1);
    EXPECT_TRUE(fish->IsDying());
    EXPECT_FALSE(fish->CatchFish().IsFishDead);
}

// The surface has to be wired before the fish dies, as here. Twenty seconds are ample for the
// drift, and the lower bound of 0.25 makes sure the fish really rose to the surface and did not
// merely stay below it.
TEST_F(FishLife, DeadFishStopAtTheWaterSurface) {
    auto* top = engine::GameObject::Create("Top", rig.tankObject->transform());
    top->transform()->SetLocalPosition(engine::Vector3(0, 0.3f, 0));
    rig.Rewire([&](TankController::Parts& p) { p.topOfWater = top->transform(); });
    SchoolChild* fish = OneFish(100.0f);
    frames.Frames(1);
    fish->CatchFish().KillFishInAquarium("HungerDieReason");
    frames.Seconds(20.0f);
    const float y = fish->transform()->position().y;
    EXPECT_LE(y, 0.3f);
    EXPECT_GT(y, 0.25f);
}

// 2.5 goes down to 2 and 3.5 goes up to 4, both to the even neighbour. Rounding halves up would
// give 3 for the first, and cutting off the fraction would give 3 for the second, so the two
// levels together fix the rule.
TEST_F(FishLife, CostIsTheLevelWorthRoundedHalfToEvenAndZeroWhenDead) {
    SchoolChild* fish = OneFish();
    EXPECT_EQ(fish->GetFishCost(), 2);  // 2.5
    fish->SatisfactionModule().FromJson(R"({"CurrentLevel":2})");
    EXPECT_EQ(fish->GetFishCost(), 4);  // 3.5
    fish->CatchFish().KillFishInAquarium("HungerDieReason");
    EXPECT_EQ(fish->GetFishCost(), 0);
}

// AddSomeFood knows only the fixed range from 0 to 100, not the species' capacity of 40. Until the
// next step the missing amount can therefore be negative, 40 - 100 = -60, and callers must cope
// with that. The step of zero seconds burns nothing, so it shows the cut to the capacity alone.
TEST_F(FishLife, FoodIsBoundedBy100AndTheNextStepBringsItBackToTheCapacity) {
    speciesA->levelUpData[0].maxHunger = 40.0f;
    SchoolChild* fish = OneFish(30.0f);
    fish->AddSomeFood(500.0f);
    EXPECT_FLOAT_EQ(fish->FishHungerLvl, 100.0f);
    EXPECT_FLOAT_EQ(fish->GetMissingFood(), -60.0f);
    fish->UpdateFishCondition(0.0f, true);
    EXPECT_FLOAT_EQ(fish->FishHungerLvl, 40.0f);
    fish->AddSomeFood(-1000.0f);
    EXPECT_FLOAT_EQ(fish->FishHungerLvl, 0.0f);
}

// The size jumps to that of the current level within one step. GetAndSetStartCurrentFishSize goes
// the other way: it puts the fish back to the level one size of 0.6 although its level is still 3.
TEST_F(FishLife, GrowingFollowsTheLevelSize) {
    SchoolChild* fish = OneFish();
    fish->UpdateFishCondition(0.1f, true);
    EXPECT_FLOAT_EQ(fish->transform()->localScale().x, 0.6f);
    fish->SatisfactionModule().FromJson(R"({"CurrentLevel":3})");
    fish->UpdateFishCondition(0.1f, true);
    EXPECT_FLOAT_EQ(fish->transform()->localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(fish->GetAndSetStartCurrentFishSize().z, 0.6f);
    EXPECT_FLOAT_EQ(fish->transform()->localScale().z, 0.6f);
}

// Each source has its own filter. Both decorations count, but only one of the two plants does; the
// two fish of the other species are left out, so the fish counts itself alone. The temperature is
// cut to whole degrees, 25.9 to 25, not rounded.
TEST_F(FishLife, SatisfactionSourcesCountTheTankTheFishLivesIn) {
    rig.contents->IncreaseItemsCount(ItemCategory::Rocks);
    rig.contents->IncreaseItemsCount(ItemCategory::Sculptures);
    rig.contents->IncreaseItemsCount(ItemCategory::FreshPlants);
    rig.contents->IncreaseItemsCount(ItemCategory::SaltPlants);
    rig.AddFish(1, 2);
    SchoolChild* fish = OneFish(42.0f);
    rig.tank->SetCurrentTemperature(25.9f);
    const auto s = fish->PrepareSatisfactionSourcesData();
    EXPECT_EQ(s.DecorationsCount(), 2);
    EXPECT_EQ(s.PlantsCount(), 1);
    EXPECT_EQ(s.FishCount(), 1);
    EXPECT_FLOAT_EQ(s.Temperature(), 25.0f);
    EXPECT_FLOAT_EQ(s.HungerLvl(), 42.0f);
    EXPECT_FLOAT_EQ(s.MaxHungerLevel(), 100.0f);
    EXPECT_EQ(s.MinFish(), 1);
    EXPECT_EQ(s.MaxTemperature(), 28);
}

// The two decorations would meet the minimum of 2 if the bubble used the satisfaction's count. The
// flag can only be raised because neither a sculpture nor a misc item counts for the bubble.
TEST_F(FishLife, BubbleFlagsCountDecorationsAndPlantsTheirOwnWay) {
    speciesA->minDecorations = 2;
    speciesA->minPlants = 2;
    rig.contents->IncreaseItemsCount(ItemCategory::Sculptures);
    rig.contents->IncreaseItemsCount(ItemCategory::Misc);
    SchoolChild* fish = OneFish(0.0f);
    InfoBubbleFlags f = fish->GetInfoBubbleFlags();
    // The satisfaction counts two decorations; the bubble counts only placed reef, rock, shell and wood.
    EXPECT_EQ(fish->PrepareSatisfactionSourcesData().DecorationsCount(), 2);
    EXPECT_TRUE(f.invalidDecorations);
    EXPECT_TRUE(f.invalidPlants);
    EXPECT_TRUE(f.hungry);
    EXPECT_FALSE(f.noOxygen);
    EXPECT_FALSE(f.dead);
    fish->UpdateInfoBubble();  // no bubble in the scene: nothing to refresh, nothing breaks
    EXPECT_LT(fish->_nextInfoBubbleUpdate, 0.0f);
}

// The spawner's list, its target and the tank's tally have to go down together, here from 2 to 1.
// A target left at 2 would make the spawner look one fish short, and a sold fish would come back.
TEST_F(FishLife, RemovingASoldFishLeavesTheDeadListAndTheSpawner) {
    std::vector<SchoolChild*> fish = rig.AddFish(0, 2);
    ASSERT_EQ(rig.tank->GetNumberOfFishInAquarium(0), 2);
    fish[0]->CatchFish().KillFishInAquarium("HungerDieReason");
    fish[0]->RemoveFishFromSchool();
    EXPECT_TRUE(rig.tank->DeadFishList().empty());
    EXPECT_EQ(rig.spawner->FishCount(), 1);
    EXPECT_EQ(rig.spawner->_childAmount, 1);
    EXPECT_EQ(rig.tank->GetNumberOfFishInAquarium(0), 1);

    fish[1]->SetEnabled(false);  // a disabled fish only leaves the dead list
    fish[1]->RemoveFishFromSchool();
    EXPECT_EQ(rig.spawner->FishCount(), 1);
}

// The first frame gives the flag list one entry per species. A single fish meets the species'
// minimum of one, yet the flag stays down, as breeding needs a second fish. The flag rises in a
// fish's own step, and the other species keeps its own flag.
TEST_F(FishLife, TheBreedingFlagRisesForASpeciesInGoodConditionWithCompany) {
    auto* flags = rig.tankObject->AddComponent<BornFishInAquariumManager>();
    rig.Rewire([&](TankController::Parts& p) { p.bornFishInAquariumManager = flags; });
    frames.Frames(1);
    ASSERT_EQ(flags->canBornFishList.size(), 2u);
    std::vector<SchoolChild*> fish = rig.AddFish(0, 1);
    fish[0]->SetHungerLvl(100.0f);
    fish[0]->UpdateFishCondition(0.1f, true);
    EXPECT_FALSE(flags->GetCanBornFish(0));  // alone
    SchoolChild* second = rig.AddFish(0, 1).front();
    second->SetHungerLvl(100.0f);
    second->UpdateFishCondition(0.1f, true);
    EXPECT_TRUE(flags->GetCanBornFish(0));
    EXPECT_FALSE(flags->GetCanBornFish(1));
}

// At level 10 neither the prey's size nor its species' level matters: both fish are 0.6 big. The
// catch happens inside StartCoroutine, so food, spawner and tally change before any frame, while
// the prey's object is only gone after the next one. Code that holds a fish pointer across a hunt
// must not use it after that frame.
TEST_F(FishLife, APredatorStartedByHandCatchesThePreyOfAnotherSpecies) {
    SchoolChild* hunter = OneFish(30.0f);
    hunter->predatorLevel = 10;
    SchoolChild* prey = rig.AddFish(1, 1).front();
    engine::Ref<engine::GameObject> preyObject = prey->gameObject();
    prey->transform()->SetPosition(hunter->transform()->position() + engine::Vector3(0.02f, 0, 0));
    hunter->StartCoroutine(hunter->HuntForPrey());
    EXPECT_FLOAT_EQ(hunter->FishHungerLvl, 100.0f);  // 30 + 80, at most 100
    EXPECT_EQ(rig.spawner->FishCount(), 1);
    EXPECT_EQ(rig.tank->GetNumberOfFishInAquarium(1), 0);
    frames.Frames(1);
    EXPECT_FALSE(preyObject);
}

// The coroutine is started once and keeps trying, so the same hunt goes through three stages: not
// hungry at 50 food, hungry at 10 but facing prey of its own size, then prey that has shrunk to
// 0.3 against the hunter's 0.6.
TEST_F(FishLife, AHalfPredatorHuntsOnlyWhenHungryAndOnlySmallerPrey) {
    SchoolChild* hunter = OneFish(50.0f);
    hunter->predatorLevel = 5;
    SchoolChild* prey = rig.AddFish(1, 1).front();
    prey->transform()->SetPosition(hunter->transform()->position());
    hunter->StartCoroutine(hunter->HuntForPrey());
    EXPECT_EQ(rig.spawner->FishCount(), 2);  // not hungry
    hunter->SetHungerLvl(10.0f);
    frames.Seconds(0.3f);
    EXPECT_EQ(rig.spawner->FishCount(), 2);  // the same size: too big to eat
    speciesB->levelUpData[0].perLevelSize = 0.3f;  // the prey grows no bigger than 0.3: now it is small
    // The prey is put back onto the hunter in every frame because both swim on. It also needs a
    // life step to take its new size, and the hunt tries again only from time to time, so up to
    // three seconds are allowed.
    for (int i = 0; i < 180 && rig.spawner->FishCount() == 2; ++i) {
        prey->transform()->SetPosition(hunter->transform()->position());
        frames.Frames(1);
    }
    EXPECT_EQ(rig.spawner->FishCount(), 1);

    engine::LogCapture log;
    SchoolChild* odd = OneFish();
    odd->predatorLevel = 3;
    odd->StartCoroutine(odd->HuntForPrey());
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "fish with other predator level"));
}

// Both parents must have lived a step before the flag is up, which the frame after feeding
// provides. The parent is raised to level 3, size 1.0, so a newborn of 0.6 shows that it starts at
// level one and does not copy the parent. Two extra frames let the one-second wait run out in
// spite of rounding.
TEST_F(FishLife, ABirthStartedByHandAddsALevelOneFishAtTheParent) {
    auto* flags = rig.tankObject->AddComponent<BornFishInAquariumManager>();
    rig.Rewire([&](TankController::Parts& p) { p.bornFishInAquariumManager = flags; });
    frames.Frames(1);
    std::vector<SchoolChild*> parents = rig.AddFish(0, 2);
    for (SchoolChild* p : parents) p->SetHungerLvl(100.0f);
    frames.Frames(1);
    ASSERT_TRUE(flags->GetCanBornFish(0));
    parents[0]->BornTime = 1.0f;
    parents[0]->SatisfactionModule().FromJson(R"({"CurrentLevel":3})");
    parents[0]->StartCoroutine(parents[0]->BornNewFish());
    frames.Seconds(1.0f);
    frames.Frames(2);
    ASSERT_EQ(rig.spawner->FishCount(), 3);
    // New fish are added at the end of the spawner's list, so the last one is the newborn.
    SchoolChild* baby = rig.spawner->Fish().back();
    EXPECT_EQ(baby->fishID, 0);
    EXPECT_FLOAT_EQ(baby->transform()->localScale().x, 0.6f);
}

}  // namespace
}  // namespace game

// Feeding (the bursts, the gathering, the sharing of food by diet) and stocking (the thrown fish).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/SphereCollider.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/WaterManager.h"
#include "game/creatures/AddNewFish.h"
#include "game/creatures/FoodAnimation.h"
#include "game/creatures/MoveFish.h"
#include "game/creatures/PutFishToAquarium.h"
#include "game/creatures/UseFishFood.h"
#include "game/services/AudioManager.h"
#include "tests/game/creatures/CreatureRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::FrameDriver;
using testing::TankRig;

// Checks that bought food reaches the fish and that a bought fish reaches the water. Feeding is
// entered in two ways: PerformFeedingLogic shares food at once, so exact amounts can be compared,
// while StartFishFeeding goes through bursts and a gathering and needs frames before anything is
// shared. The Stocking fixture further down throws a carrier from above the water and follows it
// until the school fish is left swimming alone. Both fixtures own the species their templates
// point to, and both run one frame before SizeTally, so the components have started before a test
// adds fish.
class Feeding : public ::testing::Test {
protected:
    // The ids given to MakeSpecies become the template names RigFish/0 to RigFish/2, and the rig's
    // spawner looks fish up by those same numbers, so id and species index must stay equal. A test
    // may call this again after resetting the runtime: species, rig, mover and feeder are then
    // replaced, while burstTimes keeps its old entries.
    void SetUp() override {
        omnivore = testing::MakeSpecies(0, NutritionType::Omnivore);
        carnivore = testing::MakeSpecies(1, NutritionType::Carnivore);
        herbivore = testing::MakeSpecies(2, NutritionType::Herbivore);
        testing::RegisterRigTemplates({omnivore.get(), carnivore.get(), herbivore.get()});
        // Building the template notes the game time, so a test can check how many bursts were
        // shown and how far apart they came without looking for the objects.
        engine::Runtime::Get().RegisterTemplate("TestFood", [this] {
            burstTimes.push_back(engine::Time::time());
            return engine::GameObject::Create("Food burst");
        });
        rig = TankRig::Create(3);
        rig.AddFilterAndHeater();
        engine::GameObject* feed = engine::GameObject::Create("FeedPoint", rig.tankObject->transform());
        feed->transform()->SetLocalPosition(Vector3(0.1f, 0.5f, 0.0f));
        mover = rig.tankObject->AddComponent<MoveFish>();
        mover->firstSchoolController = rig.spawner.get();
        auto* burst = rig.tankObject->AddComponent<FoodAnimation>();
        burst->foodParticle = "TestFood";
        feeder = rig.tankObject->AddComponent<UseFishFood>();
        feeder->feedPosition = feed->transform();
        feeder->moveFish = mover;
        frames.Frames(1);
        rig.SizeTally();
    }
    // The food is set after the fish is added, and no frame runs in between, so hunger has not yet
    // eaten into the number when food is shared straight away.
    SchoolChild* Fish(int species, float hunger) {
        SchoolChild* f = rig.AddFish(species, 1).front();
        f->SetHungerLvl(hunger);
        return f;
    }

    std::unique_ptr<FishScriptable> omnivore, carnivore, herbivore;
    std::vector<float> burstTimes;
    TankRig rig;
    MoveFish* mover = nullptr;
    UseFishFood* feeder = nullptr;
    FrameDriver frames;
};

TEST_F(Feeding, FoodIsSharedInPassesUnderTheSmallestMissingAmount) {
    SchoolChild* a = Fish(1, 95.0f);  // missing 5
    SchoolChild* b = Fish(1, 80.0f);  // missing 20
    SchoolChild* c = Fish(1, 60.0f);  // missing 40
    feeder->PerformFeedingLogic(NutritionType::Carnivore, 30.0f);
    EXPECT_FLOAT_EQ(a->FishHungerLvl, 100.0f);
    EXPECT_FLOAT_EQ(b->FishHungerLvl, 92.5f);
    EXPECT_FLOAT_EQ(c->FishHungerLvl, 72.5f);
}

// Missing amounts that are not whole multiples of the pass size: each fish gets exactly what
// sharing pass by pass gives (every pass: the eaters still missing food, the cap the smallest
// missing amount ever seen, each min(food / eaters, cap)), and no food is lost while fish miss some.
TEST_F(Feeding, SharingMatchesPassByPassForUnevenMissingAmounts) {
    struct Case {
        std::vector<float> hunger;
        float food;
    };
    // The first row in full: 7 each leaves 19 food and missing amounts of 5 and 23. The cap drops
    // to 5, so 5 each leaves 9 for the last fish alone, which takes 5 and then 4. The gains are 7,
    // 12 and 21, together the 40 given. In the last row 9.9 / 4 is 2.475 each, below the smallest
    // missing amount of 19, so one pass uses everything.
    const Case cases[] = {
        {{93, 88, 70}, 40},        // missing 7, 12, 30: the cap drops from 7 to 5 on the way
        {{97, 92, 91.5f, 50}, 25}, // missing 3, 8, 8.5, 50
        {{93, 93, 0}, 30},         // two equal smallest amounts
        {{99.5f, 60, 10}, 200},    // more food than every fish misses: all full, the rest lost
        {{81, 77, 64, 33}, 9.9f},  // too little food for even one full pass
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hunger.size() << " fish, " << c.food << " food");
        // Each row needs a tank of its own: fish left over from the row before would still be
        // eaters and take a part of the food.
        engine::Runtime::Get().Reset();
        SetUp();
        std::vector<SchoolChild*> fish;
        std::vector<double> missing;
        for (float h : c.hunger) {
            fish.push_back(Fish(1, h));
            missing.push_back(fish.back()->GetMissingFood());
        }
        std::vector<double> expected(missing.size(), 0.0);
        // The cap lives outside the loop because it only ever shrinks. Recomputing it in each pass
        // would let shares grow again once the fish with the smallest missing amount is full.
        double food = c.food, cap = 1e30;
        // The small tolerances, here and in the choice of eaters, keep rounding leftovers from
        // counting as food or as hunger and adding passes that give nothing.
        while (food > 1e-9) {
            std::vector<size_t> eaters;
            for (size_t i = 0; i < missing.size(); ++i)
                if (missing[i] - expected[i] > 1e-9) eaters.push_back(i);
            // Every fish is full, so the food still left is lost. In the row with 200 food this
            // happens after 130.5 has been eaten.
            if (eaters.empty()) break;
            for (size_t i : eaters) cap = std::min(cap, missing[i] - expected[i]);
            // The share is fixed before anyone eats. Food goes down inside the next loop, so
            // working it out there would give later fish less than earlier ones.
            const double x = std::min(food / static_cast<double>(eaters.size()), cap);
            for (size_t i : eaters) {
                expected[i] += x;
                food -= x;
            }
        }
        feeder->PerformFeedingLogic(NutritionType::Carnivore, c.food);
        double given = 0.0;
        for (size_t i = 0; i < fish.size(); ++i) {
            const double gained = fish[i]->FishHungerLvl - c.hunger[i];
            EXPECT_NEAR(gained, expected[i], 1e-3) << "fish " << i;
            given += gained;
        }
        double totalMissing = 0.0;
        for (double m : missing) totalMissing += m;
        // Compares the sum as well as the single gains, so that small errors in the same direction
        // would show. The smaller side is the food in four rows and the total missing amount in
        // the row with 200.
        EXPECT_NEAR(given, std::min<double>(c.food, totalMissing), 1e-3) << "no food lost while fish miss some";
    }
}

TEST_F(Feeding, EachDietTakesOnlyTheFoodItAccepts) {
    struct Case {
        NutritionType food;
        bool omni, carni, herbi;
    };
    // Nine food cannot fill fish that each miss 50, so any fish that accepts the food ends above
    // 50 and any other stays exactly there.
    for (const Case& k : {Case{NutritionType::Omnivore, true, true, true}, Case{NutritionType::Carnivore, true, true, false},
                          Case{NutritionType::Herbivore, true, false, true}}) {
        SchoolChild* o = Fish(0, 50.0f);
        SchoolChild* c = Fish(1, 50.0f);
        SchoolChild* h = Fish(2, 50.0f);
        feeder->PerformFeedingLogic(k.food, 9.0f);
        EXPECT_EQ(o->FishHungerLvl > 50.0f, k.omni) << static_cast<int>(k.food);
        EXPECT_EQ(c->FishHungerLvl > 50.0f, k.carni) << static_cast<int>(k.food);
        EXPECT_EQ(h->FishHungerLvl > 50.0f, k.herbi) << static_cast<int>(k.food);
        // The three leave before the next diet is tried; otherwise the fish of earlier rounds
        // would share its food as well.
        for (SchoolChild* f : {o, c, h}) f->RemoveFishFromSchool();
    }
}

// A killed fish stays with the spawner until it is removed, so the sharing still finds it. As the
// only fish it gets all 10 food.
TEST_F(Feeding, DeadFishEatToo) {
    SchoolChild* dead = Fish(0, 40.0f);
    dead->CatchFish().KillFishInAquarium("HungerDieReason");
    feeder->PerformFeedingLogic(NutritionType::Omnivore, 10.0f);
    EXPECT_FLOAT_EQ(dead->FishHungerLvl, 50.0f);
}

// With nobody missing food there are no eaters from the start. The sharing has to end there with
// 50 food still in hand, neither dividing by zero eaters nor waiting for the food to run out.
TEST_F(Feeding, FoodForFullFishIsUsedUpWithoutEffect) {
    SchoolChild* a = Fish(0, 100.0f);
    SchoolChild* b = Fish(1, 100.0f);
    feeder->PerformFeedingLogic(NutritionType::Omnivore, 50.0f);
    EXPECT_FLOAT_EQ(a->FishHungerLvl, 100.0f);
    EXPECT_FLOAT_EQ(b->FishHungerLvl, 100.0f);
}

// Handing out 60 food in portions of about 1e-5 takes millions of passes when done one by one. The
// result must still be what those passes would give: nearly all of the food goes to the hungry
// fish, 20 + 60 = 80. Its tolerance is the wider one because rounding adds up over such small
// portions.
TEST_F(Feeding, ATinyMissingAmountDoesNotStallTheSharing) {
    // The first fish sets a cap of a millionth that stays for every later pass.
    SchoolChild* nearlyFull = Fish(0, 100.0f - 1e-5f);
    SchoolChild* hungry = Fish(0, 20.0f);
    feeder->PerformFeedingLogic(NutritionType::Omnivore, 60.0f);
    EXPECT_NEAR(hungry->FishHungerLvl, 80.0f, 0.01f);
    EXPECT_NEAR(nearlyFull->FishHungerLvl, 100.0f, 1e-3f);
}

// The second purchase arrives half a second into the first burst, so it is queued as one more
// animation and does not start a second feeding. At 2.5 s both bursts have been shown but nothing
// is shared yet; by 4 s the sharing is done. Hunger takes 50 an hour, about 0.06 in those 4 s,
// which is why the final values are compared within 0.1.
TEST_F(Feeding, TwoPurchasesShowTwoBurstsThenShareOnceWithTheFirstPurchasesFood) {
    SchoolChild* c = Fish(1, 50.0f);
    SchoolChild* h = Fish(2, 50.0f);
    feeder->StartFishFeeding(NutritionType::Carnivore, 10.0f);
    EXPECT_TRUE(feeder->isAnimating);
    frames.Seconds(0.5f);
    feeder->StartFishFeeding(NutritionType::Herbivore, 40.0f);
    EXPECT_EQ(feeder->animationsLeftCount, 1);
    frames.Seconds(2.0f);
    ASSERT_EQ(burstTimes.size(), 2u);
    EXPECT_NEAR(burstTimes[1] - burstTimes[0], 1.6f, 0.05f);
    EXPECT_LT(c->FishHungerLvl, 50.0f);  // the sharing waits for the last burst (hunger only falls)
    frames.Seconds(1.5f);
    EXPECT_FALSE(feeder->isAnimating);
    // 10 carnivore food, less the few seconds of hunger; the herbivore food of the second purchase
    // is not shared.
    EXPECT_NEAR(c->FishHungerLvl, 60.0f, 0.1f);
    // Read together with the next check: the herbivore lost a trace of food to hunger and gained
    // none, although 40 of its own food was bought.
    EXPECT_NEAR(h->FishHungerLvl, 50.0f, 0.1f);
    EXPECT_LT(h->FishHungerLvl, 50.0f);
    EXPECT_EQ(burstTimes.size(), 2u);
}

// No frame runs between the call and the check, so the first burst and its sound request must
// happen inside StartFishFeeding itself.
TEST_F(Feeding, EachBurstAsksTheSoundManagerForGiveFood) {
    engine::GameObject::Create("Audio")->AddComponent<AudioManager>();  // knows no sounds
    engine::LogCapture log;
    feeder->StartFishFeeding(NutritionType::Omnivore, 5.0f);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Can't find GiveFood clip or audio source missing"));
}

// The feeding point is at (0.1, 0.5, 0), so the fish are sent to (0.1, 0.1, 0). While they gather,
// the spawner's waypoint distance is cut from the rig's 0.1 to 0.01 and its random positions are
// off, as a new random waypoint would overwrite the target. 3.8 s after the start both settings
// must be back, or the school would never wander again.
TEST_F(Feeding, FishGatherBelowTheFeedingPointThenTheSpawnerRestoresItsWandering) {
    std::vector<SchoolChild*> fish = rig.AddFish(0, 3);
    for (SchoolChild* f : fish) f->SetHungerLvl(50.0f);
    feeder->StartFishFeeding(NutritionType::Omnivore, 5.0f);
    frames.Seconds(1.7f);
    const Vector3 target = feeder->feedPosition->position() - Vector3(0, 0.4f, 0);
    EXPECT_EQ(fish[0]->Swimmer()._wayPoint, target);
    EXPECT_EQ(fish[1]->Swimmer()._wayPoint, target);
    EXPECT_NE(fish[2]->Swimmer()._wayPoint, target);  // the newest fish is left out
    EXPECT_FLOAT_EQ(rig.spawner->_waypointDistance, 0.01f);
    EXPECT_FALSE(rig.spawner->_autoRandomPosition);
    frames.Seconds(2.1f);
    EXPECT_FLOAT_EQ(rig.spawner->_waypointDistance, 0.1f);
    EXPECT_TRUE(rig.spawner->_autoRandomPosition);
    EXPECT_TRUE(rig.spawner->_avoidance);
}

// The waypoint is set by the call itself, before any frame. The fish list seen through the mover
// is that of its firstSchoolController, here both fish.
TEST_F(Feeding, MovingOneFishSendsOnlyThatFish) {
    std::vector<SchoolChild*> fish = rig.AddFish(0, 2);
    mover->MoveThatFishToPosition(fish[1], Vector3(1, 2, 3));
    EXPECT_EQ(fish[1]->Swimmer()._wayPoint, Vector3(1, 2, 3));
    EXPECT_NE(fish[0]->Swimmer()._wayPoint, Vector3(1, 2, 3));
    EXPECT_EQ(mover->GetFishList()->size(), 2u);
}

// ---- stocking ----

class Stocking : public ::testing::Test {
protected:
    // The water surface is at y = 0.3 and the throw point at 0.6, so a thrown fish falls 0.3
    // before it splashes. The tank controller and the water manager share one transform for the
    // surface, which keeps their heights from drifting apart.
    void SetUp() override {
        species = testing::MakeSpecies(0);
        testing::RegisterRigTemplates({species.get()});
        engine::Runtime::Get().RegisterTemplate("RigSplash", [this] {
            engine::GameObject* go = engine::GameObject::Create("Splash");
            splashes.push_back(go);
            return go;
        });
        FishScriptable* s = species.get();
        // The carrier is built inactive with both of its scripts off, so nothing on it runs until
        // the throw switches it on. It has its own SchoolChild besides the real school fish, which
        // the spawner makes from RigFish/0.
        engine::Runtime::Get().RegisterTemplate("RigThrown", [s] {
            engine::GameObject* root = engine::GameObject::Create("Thrown");
            auto* body = root->AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            root->AddComponent<engine::SphereCollider>(0.01f);
            auto* fish = root->AddComponent<SchoolChild>();
            fish->fishSetup = s;
            fish->SetEnabled(false);
            auto* adder = root->AddComponent<AddNewFish>();
            adder->fishID = 0;
            adder->waterHitParticleSystem = "RigSplash";
            adder->SetEnabled(false);
            root->SetActive(false);
            return root;
        });
        rig = TankRig::Create(1);
        rig.AddFilterAndHeater();
        engine::GameObject* top = engine::GameObject::Create("TopOfWater", rig.tankObject->transform());
        top->transform()->SetLocalPosition(Vector3(0, 0.3f, 0));
        rig.Rewire([&](TankController::Parts& p) { p.topOfWater = top->transform(); });
        auto* water = rig.tankObject->AddComponent<WaterManager>();
        water->topOfAquariumFullTransform = top->transform();
        engine::GameObject* throwPoint = engine::GameObject::Create("Throw", rig.tankObject->transform());
        throwPoint->transform()->SetLocalPosition(Vector3(0.05f, 0.6f, 0.0f));
        putter = rig.tankObject->AddComponent<PutFishToAquarium>();
        putter->throwFishPosition = throwPoint->transform();
        // These two are static and outlive a test, so each SetUp has to point them at its own
        // tank.
        DesignerBenchEMpty::DesignerAquarium = rig.tankObject.get();
        DesignerBenchEMpty::DesignerAquariumScript = rig.tank.get();
        frames.Frames(1);
        rig.SizeTally();
    }

    std::unique_ptr<FishScriptable> species;
    std::vector<engine::Ref<engine::GameObject>> splashes;
    TankRig rig;
    PutFishToAquarium* putter = nullptr;
    FrameDriver frames;
};

// Enabling the spawner must by itself bring the count from 0 to the waiting target of 1. If the
// purchase also raised the target, two fish would appear for one bought. The fish exists and is
// tallied before the first frame, while the carrier is still at the throw point.
TEST_F(Stocking, AFishBoughtForAnEmptyTankEnablesTheSpawnerFallsSplashesAndSwimsOff) {
    // A tank with no fish: its spawner waits disabled with a target of one.
    rig.spawner->_childAmount = 1;
    rig.spawner->SetEnabled(false);
    putter->StartFishPutting("RigThrown");
    ASSERT_TRUE(rig.spawner->enabled());
    ASSERT_EQ(rig.spawner->FishCount(), 1);
    SchoolChild* fish = rig.spawner->Fish().front();
    EXPECT_EQ(rig.tank->GetNumberOfFishInAquarium(0), 1);

    AddNewFish* thrown = engine::FindObjectOfType<AddNewFish>();
    ASSERT_NE(thrown, nullptr);
    // Held as a Ref because the carrier destroys itself: the Ref then turns false, which ends the
    // loop below and lets the test check the removal.
    engine::Ref<engine::GameObject> carrier = thrown->gameObject();
    const engine::Quaternion expected = putter->throwFishPosition->rotation() * engine::Quaternion::Euler(0, -90, 0);
    EXPECT_EQ(carrier->transform()->rotation(), expected);
    EXPECT_FLOAT_EQ(carrier->transform()->localScale().x, 0.6f);

    // Falling: the school fish rides along.
    frames.Frames(6);
    ASSERT_TRUE(carrier);
    EXPECT_LT(carrier->transform()->position().y, 0.6f);
    EXPECT_EQ(fish->transform()->position(), carrier->transform()->position());

    engine::GameObject::Create("Audio")->AddComponent<AudioManager>();  // knows no sounds
    engine::LogCapture log;
    // Two seconds of frames. A carrier that never reaches the water then fails the check below
    // instead of hanging the test.
    const int frameLimit = 120;
    int n = 0;
    while (carrier && n++ < frameLimit) frames.Frames(1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Can't find WaterSplash clip"));
    EXPECT_FALSE(carrier);  // splashed and removed itself
    ASSERT_EQ(splashes.size(), 1u);
    ASSERT_TRUE(splashes[0]);
    // 0.1 above the surface transform at 0.3. The fish, in contrast, must be released under water,
    // at least 0.04 below that surface.
    EXPECT_NEAR(splashes[0]->transform()->position().y, 0.4f, 1e-4f);  // the flush height
    EXPECT_LT(fish->transform()->position().y, 0.26f);
    EXPECT_EQ(rig.spawner->FishCount(), 1);
    EXPECT_FLOAT_EQ(fish->transform()->localScale().x, 0.6f);
}

// This spawner is already running, so enabling it again would add nothing; the purchase has to
// raise the target from 2 to 3 for the third fish to appear.
TEST_F(Stocking, AFishBoughtForAStockedTankRaisesTheTarget) {
    rig.AddFish(0, 2);
    putter->StartFishPutting("RigThrown");
    EXPECT_EQ(rig.spawner->FishCount(), 3);
    EXPECT_EQ(rig.spawner->_childAmount, 3);
}

// AddFish left the target at 2 and two fish are there, so enabling the spawner finds nothing to
// fill. Compare the empty tank, where the same step makes the first fish.
TEST_F(Stocking, ADisabledSpawnerThatHoldsFishIsOnlyEnabled) {
    rig.AddFish(0, 2);
    rig.spawner->SetEnabled(false);
    putter->StartFishPutting("RigThrown");
    EXPECT_TRUE(rig.spawner->enabled());
    EXPECT_EQ(rig.spawner->FishCount(), 2);
}

}  // namespace
}  // namespace game

// The catch-up of the time away, driven by an injected clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <vector>

#include "PersistenceKit.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonDates.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/GameData.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/LoadingProgress.h"
#include "game/persistence/OfflineCatchUp.h"
#include "game/persistence/SavedDesignerData.h"
#include "game/persistence/TankSaver.h"

namespace game {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using engine::Vector3;

DateTime SaveMoment() { return DateTime::FromParts(2025, 3, 7, 9, 5, 3, 42); }

int SaveId(const char* itemId) { return GameData::Shared().GetSaveId(GameData::Shared().FindItem(itemId)); }

// One placed object of a record, every per-object list kept aligned.
void AddObject(AquariumData& d, const char* itemId, Vector3 at, int heaterSetting = 0,
               DateTime plannedDeath = DateTime::MinValue()) {
    const bool plant = std::string(itemId).rfind("plant_", 0) == 0;
    d.decorationIDList.push_back(SaveId(itemId));
    d.plantsSatisfactionData.push_back(plant ? R"({"CurrentLevel":1,"TotalSatisfaction":0.0,"NextSatisfactionIncreaseTime":1.0})" : "");
    d.plantsPlannedDeathData.push_back(plant ? engine::WriteRecordDate(plannedDeath) : "");
    d.decorationPositionList.push_back(Vector3());
    d.decorationParentPositionList.push_back(at);
    d.decorationParentRotationList.push_back(engine::Quaternion::identity());
    d.decorationRotationList.push_back(engine::Quaternion::identity());
    d.decorationParentScaleList.push_back(Vector3(1, 1, 1));
    d.decorationStaticList.push_back(true);
    d.objectTempItemCostList.push_back(10.0f);
    d.heaterTemperatureList.push_back(heaterSetting);
    d.itemIsDirtyList.push_back(false);
    d.isPlantDeadList.push_back(false);
}

AquariumData Tank(float temperature) {
    AquariumData d;
    d.saveTime = engine::WriteRecordDate(SaveMoment());
    d.aquariumTypeNumber = 1;
    d.isEnabled = true;
    d.aquariumPosition = Vector3(0, 0.8f, 1.5f);
    d.aquariumRotation = engine::Quaternion::identity();
    d.fishInAquariumList = {0, 0, 0};
    d.aquariumWaterType = "F";
    d.aquariumTemperature = temperature;
    d.isDeadFishEnabledList = {true, true};
    return d;
}

// Stores the document saved at SaveMoment(), sets the clock `away` later, builds a room and starts
// loading. Returns the tank controllers in record order once they are restored (one frame later).
struct Loaded {
    persist_kit::Room room;
    std::vector<TankController*> tanks;
    int loadFrame = 0;
};

Loaded LoadAway(const std::vector<AquariumData>& records, TimeSpan away) {
    SavedDesignerData doc;
    doc.aquariumsDatas = records;
    doc.saveTimeJson = engine::WriteSaveTimeDate(SaveMoment());
    engine::PlayerPrefs::SetString("TestDesignerSave", engine::ToJson(doc));
    engine::Clock::SetFixed(SaveMoment().Add(away));

    Loaded l;
    l.room = persist_kit::BuildRoom();
    l.room.saves->GetBaseAquariumList();
    l.room.saves->LoadGameValues();
    engine::Runtime::Get().Tick(0.0f);  // the frame that restores the tanks and starts the catch-up
    l.loadFrame = engine::Time::frameCount();
    for (const auto& t : l.room.roster->GetAquariumList()) l.tanks.push_back(t->GetComponent<TankController>());
    return l;
}

TEST(OfflineProgression, TwoAndAHalfSecondsReplayOneOneAndAHalf) {
    AquariumData warm = Tank(25);
    // A cold tank whose plants are already dying: one planned to die 2 s after the save, one 2.5 s.
    AquariumData cold = Tank(14);
    AddObject(cold, "plant_echinodorus", Vector3(-0.1f, 0.02f, 0), 0, SaveMoment().AddSeconds(2.0));
    AddObject(cold, "plant_echinodorus", Vector3(0.1f, 0.02f, 0), 0, SaveMoment().AddSeconds(2.5));
    Loaded l = LoadAway({warm, cold}, TimeSpan::FromSeconds(2.5));

    ASSERT_EQ(l.tanks.size(), 2u);
    // Finished inside the restoring call: no frame was needed.
    EXPECT_EQ(LoadingProgress::EndCount(), 2);
    EXPECT_FLOAT_EQ(l.tanks[0]->CurrentTemperature(), 22.5f);
    std::vector<PlantManager*> plants = l.tanks[1]->IsAquariumEmpty()->GetPlants();
    ASSERT_EQ(plants.size(), 2u);
    // Each step first compares the plant's clock with its date, then advances it: the third step
    // starts at 2 s (the first plant dies) and lasts the remaining half second (the second plant's
    // clock reaches 2.5 s with no step left to compare it).
    EXPECT_TRUE(plants[0]->IsPlantDead);
    EXPECT_FALSE(plants[1]->IsPlantDead);
    EXPECT_EQ(plants[1]->OfflineSimulationTime, SaveMoment().AddSeconds(2.5));
}

TEST(OfflineProgression, OneHourTakesFifteenFramesAndEndsAtOne) {
    OfflineCatchUp::SetFrameBudget(0.0);  // no time to spare: exactly 250 steps a frame
    std::vector<std::pair<int, float>> reports;
    LoadingProgress::SetHandlers([&](float v) { reports.emplace_back(engine::Time::frameCount(), v); }, nullptr);
    Loaded l = LoadAway({Tank(25)}, TimeSpan::FromHours(1));
    int ended = -1;
    for (int i = 0; i < 30 && LoadingProgress::EndCount() == 0; ++i) engine::Runtime::Get().Tick(0.0f);
    if (LoadingProgress::EndCount() > 0) ended = engine::Time::frameCount();

    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().first, l.loadFrame);
    EXPECT_FLOAT_EQ(reports.front().second, 250.0f / 3600.0f);
    EXPECT_EQ(ended - l.loadFrame + 1, 15);
    EXPECT_EQ(reports.back(), (std::pair<int, float>{ended, 1.0f}));
    ASSERT_GE(reports.size(), 2u);
    EXPECT_FLOAT_EQ(reports[reports.size() - 2].second, 3500.0f / 3600.0f);
    for (size_t i = 1; i + 1 < reports.size(); ++i) EXPECT_EQ(reports[i].first, reports[i - 1].first + 1);
}

TEST(OfflineProgression, UnheatedTankCoolsToFourteenAndAHeaterHoldsItsSetting) {
    AquariumData heated = Tank(25);
    AddObject(heated, "heater", Vector3(0.2f, 0.1f, 0.1f), 26);
    Loaded l = LoadAway({Tank(25), heated}, TimeSpan::FromHours(1));
    for (int i = 0; i < 20; ++i) engine::Runtime::Get().Tick(0.0f);
    ASSERT_EQ(l.tanks.size(), 2u);
    EXPECT_EQ(l.tanks[0]->CurrentTemperature(), 14.0f);
    EXPECT_EQ(l.tanks[1]->CurrentTemperature(), 26.0f);
}

TEST(OfflineProgression, PlantDiesAtItsPlannedDateWhileAway) {
    struct Case {
        double plannedAfterSave;
        double away;
        bool dead;
    };
    for (Case c : {Case{70, 120, true}, Case{70, 60, false}, Case{10, 30, true}}) {
        engine::Runtime::Get().Reset();
        AquariumData cold = Tank(14);
        AddObject(cold, "plant_echinodorus", Vector3(0, 0.02f, 0), 0, SaveMoment().AddSeconds(c.plannedAfterSave));
        Loaded l = LoadAway({cold}, TimeSpan::FromSeconds(c.away));
        ASSERT_EQ(l.tanks.size(), 1u);
        std::vector<PlantManager*> plants = l.tanks[0]->IsAquariumEmpty()->GetPlants();
        ASSERT_EQ(plants.size(), 1u);
        EXPECT_EQ(plants[0]->IsPlantDead, c.dead) << "planned " << c.plannedAfterSave << " s, away " << c.away << " s";
    }
}

// Live play does not step a dead plant; the catch-up must not either: a plant saved dead keeps its
// growth through an hour away in water that suits it, while a living one beside it grows.
TEST(OfflineProgression, APlantSavedDeadGainsNothingWhileAway) {
    AquariumData warm = Tank(24);
    AddObject(warm, "heater", Vector3(0.1f, 0.05f, 0), 24);
    const char* saved = R"({"CurrentLevel":1,"TotalSatisfaction":5.0,"NextSatisfactionIncreaseTime":1.0})";
    AddObject(warm, "plant_echinodorus", Vector3(0, 0.02f, 0));
    warm.plantsSatisfactionData.back() = saved;
    warm.isPlantDeadList.back() = true;
    AddObject(warm, "plant_echinodorus", Vector3(0.05f, 0.02f, 0));
    warm.plantsSatisfactionData.back() = saved;
    Loaded l = LoadAway({warm}, TimeSpan::FromHours(1));
    ASSERT_EQ(l.tanks.size(), 1u);
    for (int i = 0; i < 30 && LoadingProgress::EndCount() == 0; ++i) engine::Runtime::Get().Tick(0.0f);
    ASSERT_EQ(LoadingProgress::EndCount(), 1);
    std::vector<PlantManager*> plants = l.tanks[0]->IsAquariumEmpty()->GetPlants();
    ASSERT_EQ(plants.size(), 2u);
    EXPECT_TRUE(plants[0]->IsPlantDead);
    EXPECT_EQ(plants[0]->SatisfactionModule().GetTotalSatisfaction(), 5.0f);
    EXPECT_EQ(plants[0]->SatisfactionModule().GetData().NextSatisfactionIncreaseTime, 1.0f);
    EXPECT_EQ(plants[0]->PlantCost(), 0);
    EXPECT_FALSE(plants[1]->IsPlantDead);
    EXPECT_GT(plants[1]->SatisfactionModule().GetTotalSatisfaction(), 5.0f);
}

// A countdown that was cancelled leaves its reason key in the death record; the save writes a key
// only for a fish that is dying or dead, so a healthy fish saves "".
TEST(OfflineProgression, AHealthyFishSavesNoReasonAfterACancelledCountdown) {
    AquariumData d = Tank(24);
    AddObject(d, "filter_sponge", Vector3(-0.1f, 0.05f, 0));
    AddObject(d, "heater", Vector3(0.1f, 0.05f, 0), 24);
    d.fishInAquariumList = {0, 3, 0};
    d.fishHunger = {0.0f, 80.0f, 80.0f};
    d.plannedFishDeathData = {FLT_MAX, 700.0f, FLT_MAX};
    d.deadFishReasonToLocalizeList = {"", "TemperatureDieReason", "TemperatureDieReason"};
    d.isFishDeadList = {false, false, true};
    d.fishSatisfactionData = {"", "", ""};
    d.fishNewNameList = {"", "", ""};
    Loaded l = LoadAway({d}, TimeSpan::FromSeconds(1));
    ASSERT_EQ(l.tanks.size(), 1u);
    std::vector<SchoolChild*> fish = l.tanks[0]->GetSchoolController()->Fish();
    ASSERT_EQ(fish.size(), 3u);
    // The starving fish began dying in the replayed second; the second fish's countdown had no cause.
    ASSERT_TRUE(fish[0]->IsDying());
    ASSERT_EQ(fish[0]->CatchFish().DieReasonToLocalize, "HungerDieReason");
    ASSERT_FALSE(fish[1]->IsDying());
    fish[0]->SetHungerLvl(fish[0]->MaxFishHungerLvl());
    engine::Runtime::Get().Tick(0.0f);  // its next step cancels the countdown
    ASSERT_FALSE(fish[0]->IsDying());
    EXPECT_EQ(fish[0]->CatchFish().DieReasonToLocalize, "HungerDieReason");

    fish[1]->CatchFish().StartWaitAndKillInAquarium("BadWaterDieReason", 600);  // dying again
    const AquariumData record = game::TankSaver::SaveThisAquarium(*l.tanks[0]);
    EXPECT_EQ(record.deadFishReasonToLocalizeList,
              (std::vector<std::string>{"", "BadWaterDieReason", "TemperatureDieReason"}));
    EXPECT_EQ(record.isFishDeadList, (std::vector<bool>{false, false, true}));
}

TEST(OfflineProgression, ClockSetBackReplaysNothingAndEndsAtOnce) {
    AquariumData cold = Tank(25);
    AddObject(cold, "plant_echinodorus", Vector3(0, 0.02f, 0), 0, SaveMoment().AddSeconds(-100));
    Loaded l = LoadAway({cold}, TimeSpan::FromHours(-1));
    ASSERT_EQ(l.tanks.size(), 1u);
    EXPECT_EQ(LoadingProgress::EndCount(), 1);
    EXPECT_EQ(LoadingProgress::LastReported(), 1.0f);
    EXPECT_EQ(l.tanks[0]->CurrentTemperature(), 25.0f);
    EXPECT_FALSE(l.tanks[0]->IsAquariumEmpty()->GetPlants().at(0)->IsPlantDead);
}

TEST(OfflineProgression, TheEndAppendsAFreshRecordAFrameLaterAndWritesNothing) {
    Loaded l = LoadAway({Tank(25)}, TimeSpan::FromSeconds(10));
    const std::string stored = engine::PlayerPrefs::GetString("TestDesignerSave");
    ASSERT_EQ(l.room.saves->aquariumDatasList.size(), 1u);
    engine::Runtime::Get().Tick(0.0f);
    ASSERT_EQ(l.room.saves->aquariumDatasList.size(), 2u);
    EXPECT_EQ(l.room.saves->aquariumDatasList[1].aquariumTemperature, 15.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("TestDesignerSave"), stored);
}

TEST(OfflineProgression, AnInactiveTankIsCaughtUpAndEndsTheLoadingToo) {
    AquariumData hidden = Tank(25);
    hidden.isEnabled = false;
    Loaded l = LoadAway({hidden}, TimeSpan::FromHours(1));
    ASSERT_EQ(l.tanks.size(), 1u);
    EXPECT_FALSE(l.tanks[0]->gameObject()->activeSelf());
    for (int i = 0; i < 20 && LoadingProgress::EndCount() == 0; ++i) engine::Runtime::Get().Tick(0.0f);
    EXPECT_EQ(LoadingProgress::EndCount(), 1);
    EXPECT_EQ(l.tanks[0]->CurrentTemperature(), 14.0f);
}

// A frame runs as many one-second steps as fit its budget (never fewer than 250), the tanks sharing
// it; the bar only rises, and the loading ends once, when the last tank has caught up: a tank of one
// plant is done long before a tank of twelve. The end state is the one of 250 steps a frame.
TEST(OfflineProgression, TenDaysAwayRunAsFastAsTheFrameAllowsAndEndWhenEveryTankHasCaughtUp) {
    struct Run {
        int frames = 0;
        std::vector<float> bar;
        bool everyTankDoneAtTheEnd = false;
        std::vector<std::string> plants;
        std::vector<float> water;
    };
    const TimeSpan away = TimeSpan::FromDays(10);
    auto run = [&](double budget) {
        engine::Runtime::Get().Reset();
        OfflineCatchUp::SetFrameBudget(budget);
        AquariumData small = Tank(20);
        AddObject(small, "heater", Vector3(0.1f, 0.05f, 0), 24);
        AddObject(small, "plant_echinodorus", Vector3(0, 0.02f, 0));
        AquariumData big = Tank(26);
        AddObject(big, "heater", Vector3(0.1f, 0.05f, 0), 23);
        for (int i = 0; i < 12; ++i) AddObject(big, "plant_ludwigia", Vector3(-0.15f + 0.025f * static_cast<float>(i), 0.02f, 0));
        Run r;
        std::vector<PlantManager*> all;
        LoadingProgress::SetHandlers([&](float v) { r.bar.push_back(v); },
                                     [&] {
                                         r.everyTankDoneAtTheEnd = !all.empty();
                                         for (PlantManager* p : all)
                                             r.everyTankDoneAtTheEnd &= p->OfflineSimulationTime == SaveMoment().Add(away);
                                     });
        // The handlers must see the plants before the first frame's batch: load by hand.
        SavedDesignerData doc;
        doc.aquariumsDatas = {small, big};
        doc.saveTimeJson = engine::WriteSaveTimeDate(SaveMoment());
        engine::PlayerPrefs::SetString("TestDesignerSave", engine::ToJson(doc));
        engine::Clock::SetFixed(SaveMoment().Add(away));
        persist_kit::Room room = persist_kit::BuildRoom();
        room.saves->GetBaseAquariumList();
        room.saves->LoadGameValues();
        // The tanks are restored (and start catching up) in the next frame; plants are found then.
        r.frames = 0;
        while (LoadingProgress::EndCount() == 0 && r.frames < 20000) {
            engine::Runtime::Get().Tick(0.0f);
            ++r.frames;
            if (all.empty())
                for (const auto& t : room.roster->GetAquariumList())
                    for (PlantManager* p : t->GetComponent<TankController>()->IsAquariumEmpty()->GetPlants()) all.push_back(p);
        }
        for (PlantManager* p : all) r.plants.push_back(p->SatisfactionModule().ToJson());
        for (const auto& t : room.roster->GetAquariumList()) r.water.push_back(t->GetComponent<TankController>()->CurrentTemperature());
        return r;
    };
    const Run fast = run(OfflineCatchUp::DefaultFrameBudgetSeconds);
    const Run plain = run(0.0);

    EXPECT_EQ(plain.frames, 10 * 86400 / 250);
    EXPECT_LT(fast.frames, plain.frames) << "some frame ran more than 250 steps";
    EXPECT_TRUE(std::is_sorted(fast.bar.begin(), fast.bar.end()));
    ASSERT_FALSE(fast.bar.empty());
    EXPECT_EQ(fast.bar.back(), 1.0f);
    EXPECT_TRUE(fast.everyTankDoneAtTheEnd) << "the loading ended before every tank had caught up";
    EXPECT_EQ(LoadingProgress::EndCount(), 1);
    ASSERT_EQ(fast.plants.size(), 13u);
    EXPECT_EQ(fast.plants, plain.plants);
    EXPECT_EQ(fast.water, plain.water);
}

TEST(OfflineProgression, AYearAwayStillFinishes) {
    // In single precision the seconds left would stop shrinking (x - 1 == x) past 2^24.
    OfflineCatchUp::SetFrameBudget(0.0);
    Loaded l = LoadAway({Tank(25)}, TimeSpan::FromDays(400));
    // One batch of 250 steps per frame from the loading frame on.
    const int expectedFrames = 400 * 86400 / 250;
    int frames = 1;
    while (LoadingProgress::EndCount() == 0 && frames < expectedFrames + 10) {
        engine::Runtime::Get().Tick(0.0f);
        ++frames;
    }
    EXPECT_EQ(LoadingProgress::EndCount(), 1);
    EXPECT_EQ(frames, expectedFrames);
}

}  // namespace
}  // namespace game

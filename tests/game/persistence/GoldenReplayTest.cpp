// The full state of saved tanks replayed over a month, value for value against recorded files: the
// demo tank and a full tank of every size, each with fish and plants in many states (starving,
// dying, dead, grown, plants planned to die), snapshotted after an hour, a day, a week and a month
// of catch-up. Any change to the life step, the water or the catch-up that changes a single bit of
// a single creature shows here, with the creature and the value named.
//
// The saves are files beside this test (golden/*.save.json) and so are the states
// (golden/*.state.txt). AQ_GOLDEN_RECORD=1 writes the states anew (and a full tank's save when its
// file is missing) instead of comparing; the cases then report themselves skipped.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PersistenceKit.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/NewAquariumsManager.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/AquariumSO.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/OfflineCatchUp.h"
#include "game/persistence/SaveDocumentReader.h"

namespace game {
namespace {

const std::string kGoldenDir = std::string(AQ_SOURCE_DIR) + "/tests/game/persistence/golden/";
constexpr double kHour = 3600.0, kDay = 86400.0;
// Where the snapshots are taken, in seconds after the save.
const double kSnapshots[] = {kHour, kDay, 7 * kDay, 30 * kDay};

bool Recording() {
    const char* v = std::getenv("AQ_GOLDEN_RECORD");
    return v && std::string(v) == "1";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Exact (hexadecimal) and readable.
std::string F(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a(%.9g)", static_cast<double>(v), static_cast<double>(v));
    return buf;
}

void Satisfaction(std::ostream& out, const SatisfactionModule& m) {
    const SatisfactionModule::Data& d = m.GetData();
    out << " level=" << d.Level << " total=" << F(d.TotalSatisfaction) << " next=" << F(d.NextSatisfactionIncreaseTime)
        << " perMinute=" << F(d.PerMinuteSatisfactionIncrease);
    for (int c = 1; c < SatisfactionModule::ConditionCount; ++c) {
        const auto condition = static_cast<SatisfactionModule::SatisfactionCondition>(c);
        if (d.SatisfactionByCondition.Has(condition)) out << " c" << c << "=" << F(d.SatisfactionByCondition.Get(condition));
    }
}

// One line per creature and one for the water.
std::string Snapshot(const std::string& label, TankController& tank) {
    std::ostringstream out;
    out << label << " water=" << F(tank.CurrentTemperature()) << "\n";
    const std::vector<SchoolChild*> fish = tank.GetSchoolController()->Fish();
    for (size_t i = 0; i < fish.size(); ++i) {
        const SchoolChild& f = *fish[i];
        const CatchFish& death = f.CatchFish();
        out << label << " fish" << i << " species=" << f.fishID << " hunger=" << F(f.FishHungerLvl);
        Satisfaction(out, f.SatisfactionModule());
        out << " timeToDie=" << F(death.TimeToDie) << " dead=" << death.IsFishDead << " reason=" << death.DieReasonToLocalize
            << " scale=" << F(f.transform()->localScale().x) << "\n";
    }
    const std::vector<PlantManager*> plants = tank.IsAquariumEmpty()->GetPlants();
    for (size_t i = 0; i < plants.size(); ++i) {
        const PlantManager& p = *plants[i];
        out << label << " plant" << i << " dead=" << p.IsPlantDead << " good=" << p.PlantInGoodCondition;
        Satisfaction(out, p.SatisfactionModule());
        out << " planned=" << p.PlannedDeathDate.ticks << " clock=" << p.OfflineSimulationTime.ticks
            << " reason=" << p.plantDeathReasonKey << " cost=" << p.PlantCost()
            << " scale=" << F(p.transform()->localScale().x) << "\n";
    }
    return out.str();
}

// A full tank of `type` as a player might leave it: the kit's filling (fish of three species,
// filter, heater, thermometer, plants, decorations to the size's limits) with the creatures spread
// over states: full, half full and empty stomachs, grown fish, dying and dead fish, a dead plant,
// a plant whose death is planned and a grown one.
std::string FullTankSave(int type) {
    engine::Runtime::Get().Reset();
    const engine::DateTime saved = engine::DateTime::FromParts(2026, 5, 4, 8, 30, 0);
    engine::Clock::SetFixed(saved);
    persist_kit::Room room = persist_kit::BuildRoom(true);
    room.saves->GetBaseAquariumList();
    engine::GameObject* go = room.factory->BuyNewAquariumFromShop(type);
    engine::Runtime::Get().Tick(0.0f);
    TankController& tank = *go->GetComponent<TankController>();
    const int heater[] = {20, 23, 25, 27, 24};
    persist_kit::FillTank(tank, heater[type]);
    tank.SetCurrentTemperature(17.5f + 2.0f * static_cast<float>(type));

    const std::vector<SchoolChild*> fish = tank.GetSchoolController()->Fish();
    for (size_t i = 0; i < fish.size(); ++i) {
        SchoolChild& f = *fish[i];
        f.SetHungerLvl(f.MaxFishHungerLvl() * static_cast<float>((i * 37) % 101) / 100.0f);
        if (i % 5 == 1) f.SatisfactionModule().FromJson(R"({"CurrentLevel":2,"TotalSatisfaction":160.5,"NextSatisfactionIncreaseTime":0.25})");
        if (i % 7 == 3) f.CatchFish().StartWaitAndKillInAquarium("OxygenDieReason", 90 + 13 * static_cast<int>(i));
        if (i % 9 == 4) {
            f.CatchFish().SetDieReason("HungerDieReason");
            f.CatchFish().KillFishInAquarium("HungerDieReason");
        }
    }
    const std::vector<PlantManager*> plants = tank.IsAquariumEmpty()->GetPlants();
    if (plants.size() > 2) {
        plants[0]->DirectKillPlant();
        plants[1]->PlannedDeathDate = saved.AddSeconds(30);
        plants[2]->SatisfactionModule().FromJson(R"({"CurrentLevel":2,"TotalSatisfaction":75.0,"NextSatisfactionIncreaseTime":0.5})");
    }
    room.saves->_timeFromLastSave = DesignerSaveManager::MinSaveThreshold;
    room.saves->SaveGameValues();
    return engine::PlayerPrefs::GetString("TestDesignerSave");
}

// Loads the save with the clock at its save time (no catch-up yet), then replays a month tank by
// tank, snapshotting at the marks.
std::string ReplayAMonth(const std::string& document) {
    engine::Runtime::Get().Reset();
    const SaveDocumentReader::Result read = SaveDocumentReader::Read(document);
    if (!read.readable || !read.saveTime) return "unreadable save\n";
    engine::Clock::SetFixed(*read.saveTime);
    engine::PlayerPrefs::SetString("TestDesignerSave", document);
    persist_kit::Room room = persist_kit::BuildRoom(true);
    room.saves->GetBaseAquariumList();
    room.saves->LoadGameValues();
    engine::Runtime::Get().Tick(0.0f);  // the tanks are restored

    std::string out;
    const auto& list = room.roster->GetAquariumList();
    for (size_t t = 0; t < list.size(); ++t) {
        TankController* tank = list[t] ? list[t]->GetComponent<TankController>() : nullptr;
        if (!tank) continue;
        const std::string name = "tank" + std::to_string(t);
        out += Snapshot(name + "@0", *tank);
        OfflineCatchUp catchUp(*tank, 30 * kDay);
        double done = 0.0;
        for (double mark : kSnapshots) {
            catchUp.Run(static_cast<long>(mark - done));
            done = mark;
            out += Snapshot(name + "@" + std::to_string(static_cast<long>(mark)) + "s", *tank);
        }
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Case {
    const char* name;
    int fullTankType;  // -1: the save file is given (the demo tank)
};

class GoldenReplay : public ::testing::TestWithParam<Case> {};

TEST_P(GoldenReplay, AMonthAwayEndsInTheRecordedState) {
    const Case c = GetParam();
    const std::string savePath = kGoldenDir + c.name + ".save.json";
    const std::string statePath = kGoldenDir + c.name + ".state.txt";
    std::string document = ReadFile(savePath);
    if (document.empty() && Recording() && c.fullTankType >= 0) {
        document = FullTankSave(c.fullTankType);
        WriteFile(savePath, document);
    }
    ASSERT_FALSE(document.empty()) << "no save at " << savePath;

    const std::string state = ReplayAMonth(document);
    if (Recording()) {
        WriteFile(statePath, state);
        GTEST_SKIP() << "recorded " << statePath;
    }
    const std::vector<std::string> got = Lines(state);
    const std::vector<std::string> want = Lines(ReadFile(statePath));
    ASSERT_FALSE(want.empty()) << "no recorded state at " << statePath;
    EXPECT_EQ(got.size(), want.size());
    int differences = 0;
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
        if (got[i] == want[i]) continue;
        if (++differences <= 10) ADD_FAILURE() << "line " << i + 1 << "\n  recorded: " << want[i] << "\n  now:      " << got[i];
    }
    EXPECT_EQ(differences, 0) << "lines that differ from the recorded state";
}

INSTANTIATE_TEST_SUITE_P(Tanks, GoldenReplay,
                         ::testing::Values(Case{"demo", -1}, Case{"full_nano", 0}, Case{"full_small", 1},
                                           Case{"full_medium", 2}, Case{"full_big", 3}, Case{"full_huge", 4}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game

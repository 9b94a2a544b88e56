// The tool's "advance" and the game's own load agree: three days away from the demo tank leave the
// same fish and plants in the same state either way, and the report says what happened to them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/sim/TankReport.h"
#include "game/persistence/LoadingProgress.h"
#include "engine/storage/PrefStore.h"
#include "tests/e2e/E2eKit.h"

namespace {

const engine::DateTime kSaved = engine::DateTime::FromParts(2026, 3, 1, 10, 0, 0);

TEST(ReplayAgreement, ThreeDaysInTheToolAndInTheGameGiveTheSameTank) {
    const std::string dir = e2e::FreshDataDir("replay");
    engine::Clock::SetFixed(kSaved);
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir}), 0);

    std::string printed;
    ASSERT_EQ(e2e::Sim(sim::AdvanceCommand, {"3d", "--json", "--data-dir", dir}, &printed), 0);
    const nlohmann::json tool = nlohmann::json::parse(printed);
    ASSERT_EQ(tool["tanks"].size(), 1u);
    const nlohmann::json& toolTank = tool["tanks"][0];
    EXPECT_DOUBLE_EQ(tool["advancedSeconds"].get<double>(), 3 * 86400.0);

    // Three days without food: every fish starved, and the report says so.
    ASSERT_EQ(toolTank["fish"].size(), 16u);
    for (const auto& f : toolTank["fish"]) {
        EXPECT_EQ(f["state"], "dead");
        EXPECT_EQ(f["reasonKey"], "HungerDieReason");
        EXPECT_EQ(f["hunger"].get<float>(), 0.0f);
    }
    // The heater kept the water warm, so the plants lived on.
    EXPECT_EQ(toolTank["temperature"], 24);
    for (const auto& p : toolTank["plants"]) EXPECT_NE(p["state"], "dead");

    // The same span in the game, from the start scene on.
    engine::Clock::SetFixed(kSaved.AddSeconds(3 * 86400.0));
    e2e::Game game(dir);
    ASSERT_TRUE(game.RunUntil([] { return game::LoadingProgress::EndCount() >= 1; }, 5000));
    game.Run(1);
    const std::vector<sim::TankReport> tanks = sim::CollectTanks();
    ASSERT_EQ(tanks.size(), 1u);
    const sim::TankReport& t = tanks[0];
    EXPECT_EQ(t.temperature, toolTank["temperature"].get<int>());
    EXPECT_EQ(t.value, toolTank["value"].get<int>());
    ASSERT_EQ(t.fish.size(), toolTank["fish"].size());
    for (size_t i = 0; i < t.fish.size(); ++i) {
        const auto& f = toolTank["fish"][i];
        SCOPED_TRACE("fish " + std::to_string(i));
        EXPECT_EQ(t.fish[i].species, f["species"]);
        EXPECT_EQ(t.fish[i].state, f["state"]);
        EXPECT_EQ(t.fish[i].reasonKey, f["reasonKey"]);
        EXPECT_EQ(t.fish[i].level, f["level"].get<int>());
        EXPECT_NEAR(t.fish[i].hunger, f["hunger"].get<float>(), 1e-3f);
        EXPECT_NEAR(t.fish[i].satisfaction, f["satisfaction"].get<float>(), 0.05f);
    }
    ASSERT_EQ(t.plants.size(), toolTank["plants"].size());
    for (size_t i = 0; i < t.plants.size(); ++i) {
        const auto& p = toolTank["plants"][i];
        EXPECT_EQ(t.plants[i].species, p["species"]);
        EXPECT_EQ(t.plants[i].state, p["state"]);
        EXPECT_EQ(t.plants[i].level, p["level"].get<int>());
        EXPECT_NEAR(t.plants[i].satisfaction, p["satisfaction"].get<float>(), 0.05f);
    }
}

TEST(ReplayAgreement, ToolRefusesAMissingOrDamagedSave) {
    const std::string dir = e2e::FreshDataDir("nosave");
    std::string printed;
    EXPECT_EQ(e2e::Sim(sim::AdvanceCommand, {"1h", "--data-dir", dir}, &printed), 1);
    EXPECT_EQ(e2e::Sim(sim::ReportCommand, {"--data-dir", dir}, &printed), 1);
    {
        auto store = engine::PrefStore::OpenInDataDir(dir);
        store->SetString("TestDesignerSave", "{not a save");
    }
    EXPECT_EQ(e2e::Sim(sim::ReportCommand, {"--data-dir", dir}, &printed), 1);
    EXPECT_EQ(e2e::Sim(sim::AdvanceCommand, {"soon", "--data-dir", dir}, &printed), 2);
    // demo-save leaves an existing save alone unless asked.
    EXPECT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir}, &printed), 1);
}

TEST(ReplayAgreement, DemoSaveStocksTheFishAskedFor) {
    const std::string dir = e2e::FreshDataDir("demostock");
    std::string printed;
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir, "--fish", "fish_discus:2,fish_goldfish:1"}, &printed), 0)
        << printed;
    EXPECT_NE(printed.find("Discus: 2 fish"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Goldfish: 1 fish"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Guppy"), std::string::npos) << printed;

    for (const char* bad : {"fish_discus", "fish_discus:0", "fish_discus:x", ":2", "fish_discus:2,", "fish_discus:51"}) {
        EXPECT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", e2e::FreshDataDir("badstock"), "--fish", bad}, &printed), 2)
            << bad;
    }
    EXPECT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", e2e::FreshDataDir("nostock"), "--fish"}, &printed), 2);
    // A fish item the content does not have is refused by name.
    EXPECT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", e2e::FreshDataDir("unknownstock"), "--fish", "fish_shark:1"},
                       &printed),
              1);
}

}  // namespace

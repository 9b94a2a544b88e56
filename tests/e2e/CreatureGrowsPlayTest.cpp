// A fish grows through the program itself, played from an input script: a guppy a moment short of
// its next stage becomes ready and shows its level-up bubble, a tap on the bubble opens the
// inspector and with it the level-up panel, the claim after a watched video (the scripted network
// completes every video) grows the fish to level 2 at its level-2 size and pays twice the stage's
// experience; back in the game the fish swims at its level-2 size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/storage/PrefStore.h"
#include "game/creatures/SchoolChild.h"
#include "game/data/FishScriptable.h"
#include "game/data/GameData.h"
#include "tests/e2e/E2eKit.h"

namespace {

namespace fs = std::filesystem;

// The only fish of the save, `shortBy` points before its species' next stage, with a full stomach.
void AlmostReady(const std::string& dir, const game::FishScriptable& species, float shortBy) {
    auto store = engine::PrefStore::OpenInDataDir(dir);
    ASSERT_TRUE(store);
    nlohmann::json save = nlohmann::json::parse(store->GetString("TestDesignerSave", ""));
    nlohmann::json& tank = save["aquariumsDatas"][0];
    ASSERT_EQ(tank["fishSatisfactionData"].size(), 1u);
    const float need = static_cast<float>(species.GetLevelUpDataByLevel(2)->requiredSatisfaction);
    tank["fishSatisfactionData"][0] = nlohmann::json{{"CurrentLevel", 1}, {"TotalSatisfaction", need - shortBy}}.dump();
    tank["fishHunger"][0] = species.GetLevelUpDataByLevel(1)->maxHunger;
    store->SetString("TestDesignerSave", save.dump());
}

TEST(CreatureGrowsPlay, TheReadyBubbleOpensTheLevelUpPanelAndAWatchedVideoPaysTwice) {
    const std::string dir = e2e::FreshDataDir("creature-grows");
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir, "--consent-accepted", "--fish", "fish_guppy:1"}), 0);
    const game::GameData& data = game::GameData::Shared();
    const game::FishScriptable* guppy = data.FindFishByItem(data.FindItem("fish_guppy"));
    ASSERT_NE(guppy, nullptr);
    AlmostReady(dir, *guppy, 0.1f);
    // Read now: the game loads the content afresh.
    const int stageExp = guppy->GetLevelUpDataByLevel(2)->expPerLevelUpValue;
    const float stageSize = guppy->GetLevelUpDataByLevel(2)->perLevelSize;
    ASSERT_GT(stageExp, 0);

    const fs::path ready = fs::path(dir) / "ready.json";
    const fs::path after = fs::path(dir) / "after.json";
    const std::string script =
        "# the guppy becomes ready within a few seconds of play and says so\n"
        "wait 420\n"
        "dump-ui " + ready.string() + "\n"
        "tap-widget InfoBubblesCanvas/AwaitingLevelUp\nwait 30\n"
        "tap-widget ObjectLevelUpPanel/Panel/ClaimAdButton\nwait 90\n"
        "dump-ui " + after.string() + "\nquit\n";
    const e2e::ScriptRun run = e2e::PlayScript(dir, script, false, "completed");
    ASSERT_EQ(run.code, 0) << run.errors;

    const std::string before = e2e::FileBytes(ready);
    EXPECT_NE(before.find("\"path\":\"InfoBubblesCanvas/AwaitingLevelUp\""), std::string::npos) << "the ready bubble shows";
    const std::string end = e2e::FileBytes(after);
    EXPECT_EQ(end.find("\"path\":\"ObjectLevelUpPanel\""), std::string::npos) << "the panel was claimed and closed";
    // The inspector is back on the grown fish.
    EXPECT_NE(end.find("\"text\":\"Stage: Juvenile\""), std::string::npos);

    std::string error;
    auto store = engine::PrefStore::OpenReadOnly(fs::path(dir) / engine::PrefStore::FileName, error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("PlayerExperience", -1), 2 * stageExp);
    const nlohmann::json save = nlohmann::json::parse(store->GetString("TestDesignerSave", ""));
    const nlohmann::json grown = nlohmann::json::parse(save["aquariumsDatas"][0]["fishSatisfactionData"][0].get<std::string>());
    EXPECT_EQ(grown["CurrentLevel"], 2);
    store.reset();

    // Back in the game, the guppy swims at its level-2 size.
    e2e::Game game(dir);
    ASSERT_TRUE(game.RunUntil([] { return !engine::FindObjectsOfType<game::SchoolChild>().empty() && e2e::InGame(); }, 600));
    game.Run(30);
    const std::vector<game::SchoolChild*> fish = engine::FindObjectsOfType<game::SchoolChild>();
    ASSERT_EQ(fish.size(), 1u);
    EXPECT_EQ(fish[0]->SatisfactionModule().Level(), 2);
    EXPECT_FLOAT_EQ(fish[0]->transform()->localScale().x, stageSize);
}

}  // namespace

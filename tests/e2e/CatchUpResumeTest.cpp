// Quitting in the middle of a long offline catch-up: the save made then carries the time replayed
// so far, never the wall clock, and the next start replays the rest, ending where one uninterrupted
// replay ends.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/sim/SimSession.h"
#include "game/persistence/OfflineCatchUp.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/JsonDates.h"
#include "game/creatures/SatisfactionModule.h"
#include "game/persistence/SaveDocumentReader.h"
#include "game/scenes/GameScene.h"
#include "game/session/PrefKeys.h"
#include "tests/e2e/E2eKit.h"

namespace {

namespace fs = std::filesystem;

const engine::DateTime kSaved = engine::DateTime::FromParts(2026, 3, 1, 10, 0, 0);
const engine::TimeSpan kAway = engine::TimeSpan::FromHours(10);

game::SaveDocumentReader::Result Stored() {
    return game::SaveDocumentReader::Read(engine::PlayerPrefs::GetString(game::PrefKeys::DesignerSave));
}

// One start of the game on `dir` with the clock at the end of the absence: the whole catch-up,
// then a save.
game::SavedDesignerData ReplayToTheEnd(const std::string& dir) {
    sim::SimSession session;
    std::string error;
    EXPECT_TRUE(session.Open(dir, "", error)) << error;
    sim::SimSession::SaveInfo info;
    EXPECT_TRUE(session.ReadSave(info, error)) << error;
    engine::Clock::SetFixed(kSaved + kAway);
    EXPECT_TRUE(session.EnterGame(info.tanks));
    EXPECT_TRUE(session.Save(error)) << error;
    return Stored().document;
}

TEST(CatchUpResume, QuittingMidwayResumesAndEndsWhereOneReplayEnds) {
    const std::string whole = e2e::FreshDataDir("catch-up-whole");
    engine::Clock::SetFixed(kSaved);
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", whole}), 0);
    const std::string cut = e2e::FreshDataDir("catch-up-cut");
    fs::copy_file(fs::path(whole) / "prefs.sqlite", fs::path(cut) / "prefs.sqlite");

    engine::Runtime::Get().Reset();
    const game::SavedDesignerData once = ReplayToTheEnd(whole);

    // The same absence, but the game quits (and saves) a third of the way through the catch-up.
    engine::Runtime::Get().Reset();
    {
        sim::SimSession session;
        std::string error;
        ASSERT_TRUE(session.Open(cut, "", error)) << error;
        engine::Clock::SetFixed(kSaved + kAway);
        // 250 steps a frame, so fifty frames are a known part of the absence.
        game::OfflineCatchUp::SetFrameBudget(0.0);
        engine::Runtime::Get().LoadScene(game::GameScene::Name);
        session.RunFrames(50);
        ASSERT_TRUE(session.Save(error)) << error;
        const game::SaveDocumentReader::Result midway = Stored();
        ASSERT_TRUE(midway.saveTime);
        const double stamped = (*midway.saveTime - kSaved).TotalSeconds();
        EXPECT_GT(stamped, 0.0) << "some of the absence was replayed";
        EXPECT_LT(stamped, kAway.TotalSeconds() * 0.5) << "the save carries the time replayed, not the clock";
        EXPECT_EQ(std::fmod(stamped, 1.0), 0.0) << "whole one-second steps";
        ASSERT_EQ(midway.document.aquariumsDatas.size(), 1u);
        EXPECT_EQ(midway.document.aquariumsDatas[0].saveTime, engine::WriteRecordDate(*midway.saveTime))
            << "the tank's record carries the same time";
    }
    engine::Runtime::Get().Reset();
    const game::SavedDesignerData resumed = ReplayToTheEnd(cut);

    ASSERT_EQ(once.aquariumsDatas.size(), 1u);
    ASSERT_EQ(resumed.aquariumsDatas.size(), 1u);
    const game::AquariumData& a = once.aquariumsDatas[0];
    const game::AquariumData& b = resumed.aquariumsDatas[0];
    EXPECT_EQ(a.aquariumTemperature, b.aquariumTemperature);
    ASSERT_EQ(a.fishHunger.size(), b.fishHunger.size());
    EXPECT_EQ(a.isFishDeadList, b.isFishDeadList);
    EXPECT_EQ(a.deadFishReasonToLocalizeList, b.deadFishReasonToLocalizeList);
    // Both starts also ran a few live frames (each a sixtieth of a second) while the bar filled.
    for (size_t i = 0; i < a.fishHunger.size(); ++i) {
        EXPECT_NEAR(a.fishHunger[i], b.fishHunger[i], 0.02f) << "fish " << i;
        EXPECT_NEAR(a.plannedFishDeathData[i], b.plannedFishDeathData[i], a.plannedFishDeathData[i] > 1e30f ? 0.0f : 5.0f);
    }
    for (size_t i = 0; i < a.fishSatisfactionData.size(); ++i) {
        game::SatisfactionModule x({}), y({});
        x.FromJson(a.fishSatisfactionData[i]);
        y.FromJson(b.fishSatisfactionData[i]);
        EXPECT_EQ(x.Level(), y.Level()) << "fish " << i;
        EXPECT_NEAR(x.GetTotalSatisfaction(), y.GetTotalSatisfaction(), 0.1f) << "fish " << i;
    }
    EXPECT_EQ(a.isPlantDeadList, b.isPlantDeadList);
    for (size_t i = 0; i < a.plantsSatisfactionData.size(); ++i) {
        game::SatisfactionModule x({}), y({});
        x.FromJson(a.plantsSatisfactionData[i]);
        y.FromJson(b.plantsSatisfactionData[i]);
        EXPECT_NEAR(x.GetTotalSatisfaction(), y.GetTotalSatisfaction(), 0.1f) << "object " << i;
    }
}

}  // namespace

// The save path through the real game scene: its tank templates, item models and fish, its start
// sequence loading the stored document, and the next save writing the same tanks back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolController.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/LoadingProgress.h"
#include "game/persistence/SavedDesignerData.h"
#include "game/scenes/GameScene.h"

namespace game {
namespace {

// Loads a stored document of three tanks through the real game scene, compares the restored tanks
// with the records, then saves and compares the new document with the old one. The document goes
// into PlayerPrefs before the scene is loaded, because the scene's own start sequence reads it.
// The test then steps frames until loading has ended and works through the static manager
// pointers.
std::string ReadSeed(const char* name) {
    // Binary mode keeps the file's bytes as they are, without line ending conversion.
    std::ifstream in(std::string(AQ_SOURCE_DIR) + "/fuzz/corpus/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GameSceneSave, StoredTanksComeBackInTheGameSceneAndSaveAgain) {
    const std::string document = ReadSeed("three_tanks.json");
    SavedDesignerData stored;
    ASSERT_TRUE(engine::FromJson(document, stored));
    ASSERT_EQ(stored.aquariumsDatas.size(), 3u);

    engine::Clock::SetFixed(engine::DateTime::FromParts(2025, 3, 7, 9, 15, 3, 42));  // ten minutes away
    engine::PlayerPrefs::SetString("TestDesignerSave", document);
    GameScene::Register();
    engine::Runtime::Get().LoadScene(GameScene::Name);
    engine::HeadlessRunner run(1.0f / 30.0f);
    // At 30 frames a second, 300 frames allow ten seconds of game time; a negative result means
    // that loading did not end within them.
    ASSERT_GE(run.RunUntil([] { return LoadingProgress::EndCount() > 0; }, 300), 0) << "the loading screen ends";
    run.RunFrames(3);

    AquariumsManager* roster = AquariumsManager::aquariumsManager.get();
    ASSERT_NE(roster, nullptr);
    // The loop below indexes the roster and the records by the same number, so the sizes must
    // agree first.
    ASSERT_EQ(roster->GetAquariumList().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const AquariumData& record = stored.aquariumsDatas[i];
        auto* tank = roster->GetAquariumList()[i]->GetComponent<TankController>();
        ASSERT_NE(tank, nullptr);
        EXPECT_EQ(tank->GetAquariumWaterType(), record.aquariumWaterType) << i;
        EXPECT_EQ(tank->IsAquariumEmpty()->decorationsIDList, record.decorationIDList) << i;
        int fish = 0;
        // The record counts fish per species while the school gives one total, so counts of 1, 0
        // and 2 would have to match 3.
        for (int n : record.fishInAquariumList) fish += n;
        EXPECT_EQ(tank->GetSchoolController()->FishCount(), fish) << i;
    }

    DesignerSaveManager* saves = DesignerSaveManager::designerSaveManager.get();
    ASSERT_NE(saves, nullptr);
    // Lifts the time since the last save to the threshold, so that the save does not depend on how
    // many frames have run.
    saves->_timeFromLastSave = DesignerSaveManager::MinSaveThreshold;
    saves->SaveGameValues();
    SavedDesignerData again;
    ASSERT_TRUE(engine::FromJson(engine::PlayerPrefs::GetString("TestDesignerSave"), again));
    ASSERT_EQ(again.aquariumsDatas.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(again.aquariumsDatas[i].aquariumTypeNumber, stored.aquariumsDatas[i].aquariumTypeNumber);
        EXPECT_EQ(again.aquariumsDatas[i].decorationIDList, stored.aquariumsDatas[i].decorationIDList);
        EXPECT_EQ(again.aquariumsDatas[i].heaterTemperatureList, stored.aquariumsDatas[i].heaterTemperatureList);
        // Only the number of hunger values is compared, as the values themselves may have changed
        // over the ten minutes.
        EXPECT_EQ(again.aquariumsDatas[i].fishHunger.size(), stored.aquariumsDatas[i].fishHunger.size());
        EXPECT_EQ(again.aquariumsDatas[i].isFishDeadList, stored.aquariumsDatas[i].isFishDeadList);
    }
}

}  // namespace
}  // namespace game

// Bought wall backgrounds survive a restart: the tank's record keeps which wall carries which
// catalogue item and its value, a load hangs them again through the purchase's own hanging code, a
// peeled one is gone from the next save, an older record without the list loads with bare walls,
// and an entry naming a wall or an item the tank cannot take is skipped with its line.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonDates.h"
#include "game/aquarium/Background.h"
#include "game/data/GameData.h"
#include "game/data/GrabItemSaveList.h"
#include "game/data/ItemInstance.h"
#include "game/economy/Money.h"
#include "game/interaction/GUIItem.h"
#include "game/interaction/InventoryUsageExample.h"
#include "game/interaction/TakeOffBackground.h"
#include "game/persistence/SaveContentLimits.h"
#include "game/persistence/SaveDocumentReader.h"
#include "game/persistence/TankSaver.h"
#include "tests/game/interaction/ShopTestKit.h"

using game::AquariumData;
using game::Background;
using game::TakeOffBackground;

namespace {

// A shop world around a tank of `tankSize` with the save identifiers and a purse.
class WallBackgroundSave : public ::testing::Test {
protected:
    std::optional<shoptest::World> world;
    game::ItemInstance slot{"Equipped"};
    engine::GameObject* purchases = nullptr;

    void TearDown() override { Close(); }
    void Close() {
        if (purchases) engine::DestroyImmediate(purchases);
        purchases = nullptr;
        world.reset();
    }
    // A restart: everything goes, a fresh world and tank of the size come up.
    void Fresh(int tankSize) {
        Close();
        engine::Runtime::Get().Reset();
        world.emplace();
        if (tankSize != 0) {
            engine::Destroy(world->tank->gameObject());
            world->tank = scenetest::MakeTank(tankSize);
            game::DesignerBenchEMpty::DesignerAquarium = world->tank->gameObject();
            game::DesignerBenchEMpty::DesignerAquariumScript = world->tank;
        }
        engine::GameObject::Create("SaveIds")->AddComponent<game::GrabItemSaveList>();
        engine::GameObject::Create("Money")->AddComponent<game::Money>();
        purchases = engine::GameObject::Create("Purchases");
        purchases->SetActive(false);
        purchases->AddComponent<game::InventoryUsageExample>()->_currentlyEquippedItem = &slot;
        purchases->SetActive(true);
        game::SavedValueBetweenScenes::SetMoney(1000);
        world->Run(2);
    }
    Background* Walls() { return world->tank->gameObject()->GetComponent<Background>(); }
    void Buy(const char* id) { slot.SetInstance(const_cast<game::PlaceableItem*>(shoptest::Item(id))); }
    static int Price(const char* id) { return game::InventoryUsageExample::PriceOf(*shoptest::Item(id)); }
    static int SaveId(const char* id) {
        return game::GrabItemSaveList::grabItemSaveList->GetItemID(shoptest::Item(id));
    }
    // The tank's record as a save writes it.
    std::string SavedText() { return engine::ToJson(game::TankSaver::SaveThisAquarium(*world->tank)); }
    // Reads `text` as the one tank of a document, checked against the content, and loads it into a
    // fresh world's tank of `tankSize`; the reader's problem lines come back.
    std::vector<std::string> Restart(const std::string& text, int tankSize) {
        const game::SaveContentLimits limits = game::SaveContentLimits::FromContent(game::GameData::Shared());
        game::SavedDesignerData root;
        root.saveTimeJson = engine::WriteSaveTimeDate(engine::Clock::UtcNow());
        std::string document = engine::ToJson(root);
        document.insert(document.find('[') + 1, text);
        const auto read = game::SaveDocumentReader::Read(document, &limits);
        EXPECT_TRUE(read.readable);
        EXPECT_EQ(read.document.aquariumsDatas.size(), 1u);
        Fresh(tankSize);
        if (read.document.aquariumsDatas.size() == 1)
            game::TankSaver::LoadAquarium(*world->tank, read.document.aquariumsDatas[0], engine::Clock::UtcNow());
        world->Run(3);
        return read.problems;
    }
    // The panel on `wall`, checked to hang in that wall's place; null for a bare wall.
    TakeOffBackground* PanelOn(int wall) {
        if (!Walls()->WallCarriesBackground(wall)) return nullptr;
        engine::GameObject* go = Walls()->canPutManyBackground ? Walls()->currentBackgroundArray[wall].get()
                                                               : Walls()->currentBackground.get();
        EXPECT_NE(go, nullptr) << "wall " << wall;
        if (!go) return nullptr;
        EXPECT_EQ(go->transform()->parent(), Walls()->WallTransform(wall)) << "wall " << wall;
        return go->GetComponent<TakeOffBackground>();
    }
};

TEST_F(WallBackgroundSave, BoughtBackgroundsComeBackOnTheirWallsWorthTheirPriceAndAPeeledOneStaysGone) {
    // A small tank takes one background on the back; a medium one the back and a side wall.
    struct Case {
        int tankSize;
        std::vector<const char*> bought;
        std::vector<int> walls;
    };
    for (const Case& c : {Case{0, {"background_ocean"}, {0}}, Case{2, {"background_plants", "background_rocks"}, {0, 1}}}) {
        SCOPED_TRACE(c.tankSize);
        Fresh(c.tankSize);
        for (const char* id : c.bought) Buy(id);
        const std::string saved = SavedText();

        for (const std::string& problem : Restart(saved, c.tankSize)) ADD_FAILURE() << problem;
        for (size_t i = 0; i < c.bought.size(); ++i) {
            TakeOffBackground* panel = PanelOn(c.walls[i]);
            ASSERT_NE(panel, nullptr) << c.bought[i];
            EXPECT_FLOAT_EQ(panel->backgroundValue, static_cast<float>(Price(c.bought[i])));
            EXPECT_EQ(Walls()->HungItemOn(c.walls[i]).itemID, SaveId(c.bought[i]));
        }
        EXPECT_EQ(PanelOn(3), nullptr);
        const std::string again = SavedText();
        EXPECT_EQ(again.substr(again.find(R"("wallBackgrounds")")), saved.substr(saved.find(R"("wallBackgrounds")")))
            << "a loaded tank saves what it loaded";

        // Peel the first; it pays once and the next save and load leave its wall bare.
        const int before = game::SavedValueBetweenScenes::Money();
        game::TankController::currentAction = game::ToolAction::TakeOffBackground;
        PanelOn(c.walls[0])->EventStart();
        world->Run(2);
        EXPECT_EQ(game::SavedValueBetweenScenes::Money(), before + Price(c.bought[0]));
        Restart(SavedText(), c.tankSize);
        EXPECT_EQ(PanelOn(c.walls[0]), nullptr);
        for (size_t i = 1; i < c.bought.size(); ++i) EXPECT_NE(PanelOn(c.walls[i]), nullptr) << c.bought[i];
    }
}

TEST_F(WallBackgroundSave, AnOlderRecordWithoutTheListLoadsWithBareWalls) {
    Fresh(2);
    Buy("background_ocean");
    std::string text = SavedText();
    const std::string key = R"(,"wallBackgrounds":[{"wall":0,"itemID":)" + std::to_string(SaveId("background_ocean")) +
                            R"(,"value":)" + std::to_string(Price("background_ocean")) + ".0}]";
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << text;
    ASSERT_EQ(at + key.size() + 1, text.size()) << "the list is the record's last key";
    text.erase(at, key.size());

    engine::LogCapture log;
    for (const std::string& problem : Restart(text, 2)) ADD_FAILURE() << problem;
    for (int wall = 0; wall < Background::WallCount; ++wall) EXPECT_EQ(PanelOn(wall), nullptr) << wall;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "background"));
}

TEST_F(WallBackgroundSave, AnEntryOnAWallTheTankLacksOrNamingNoBackgroundIsSkippedWithItsLine) {
    Fresh(0);
    Buy("background_moss");
    std::string text = SavedText();
    const std::string good = R"({"wall":0,"itemID":)" + std::to_string(SaveId("background_moss")) + R"(,"value":)" +
                             std::to_string(Price("background_moss")) + ".0}";
    const size_t at = text.find(good);
    ASSERT_NE(at, std::string::npos) << text;
    // Wall 1 does not exist on a small tank; wall 7 on none; save identifier 0 is a tank, not a
    // background; 99999 names nothing. The good entry last still hangs.
    const std::string bad = R"({"wall":1,"itemID":)" + std::to_string(SaveId("background_moss")) +
                            R"(,"value":5.0},{"wall":7,"itemID":)" + std::to_string(SaveId("background_moss")) +
                            R"(,"value":5.0},{"wall":0,"itemID":0,"value":5.0},{"wall":0,"itemID":99999,"value":5.0},)";
    text.insert(at, bad);

    engine::LogCapture log;
    const std::vector<std::string> problems = Restart(text, 0);
    auto reported = [&](const std::string& fragment) {
        for (const std::string& p : problems)
            if (p.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(reported("wallBackgrounds[1] is on wall 7, outside 0..3"));
    EXPECT_TRUE(reported("wallBackgrounds[2] has the save identifier 0, which names no background"));
    EXPECT_TRUE(reported("wallBackgrounds[3] has the save identifier 99999, which names no background"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Saved background 0 is on wall 1, which this tank does not have; skipped"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Saved background 1 is on wall 7, which this tank does not have; skipped"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Saved background 2 has save identifier 0, which names no background; skipped"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Saved background 3 has save identifier 99999, which names no background; skipped"));

    TakeOffBackground* panel = PanelOn(0);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->backgroundValue, static_cast<float>(Price("background_moss")));
    EXPECT_EQ(Walls()->HungItemOn(0).itemID, SaveId("background_moss"));
}

}  // namespace

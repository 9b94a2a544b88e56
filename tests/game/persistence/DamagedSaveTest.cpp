// A damaged or edited save document: loading never crashes, keeps what it cannot read and loads
// the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PersistenceKit.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonDates.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/GameData.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/LoadingProgress.h"
#include "game/persistence/SavedDesignerData.h"

namespace game {
namespace {

using engine::DateTime;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Vector3;

// Builds save records, damages them as raw text or through odd field values, runs them through
// DesignerSaveManager's load and checks what survives, what is logged and what is backed up. Tank
// makes a record, Document turns records into JSON, and Load stores that text in PlayerPrefs and
// plays the load in a fresh room. All of them use this one fixed moment, so no time away has to be
// caught up and the backup key can be predicted. Clock, PlayerPrefs and Runtime are shared global
// state, and a LogCapture has to exist before Load to see its messages.
DateTime SaveMoment() { return DateTime::FromParts(2025, 3, 7, 9, 5, 3, 42); }

// The suffix is the clock's time in whole seconds: the 42 milliseconds of the moment are cut off
// by the floor. Two loads within one second therefore aim for the same key.
std::string BackupKey() {
    return DesignerSaveManager::BackupKeyPrefix +
           std::to_string(static_cast<long long>(std::floor(SaveMoment().ToUnixSeconds())));
}

// The tank has three species slots holding no fish, and its object lists stay empty, so a test
// fills in just the lists it wants to damage.
AquariumData Tank(int type = 1) {
    AquariumData d;
    d.saveTime = engine::WriteRecordDate(SaveMoment());
    d.aquariumTypeNumber = type;
    d.isEnabled = true;
    d.fishInAquariumList = {0, 0, 0};
    d.aquariumWaterType = "F";
    d.aquariumTemperature = 20;
    return d;
}

// The document's save time equals the clock that Load sets, which keeps temperatures and hunger at
// their saved values.
std::string Document(const std::vector<AquariumData>& records) {
    SavedDesignerData doc;
    doc.aquariumsDatas = records;
    doc.saveTimeJson = engine::WriteSaveTimeDate(SaveMoment());
    return engine::ToJson(doc);
}

// The tank pointers do not own their components; they are usable only while the tanks they came
// from are alive.
struct Loaded {
    persist_kit::Room room;
    std::vector<TankController*> tanks;
};

// Loads `text` with the clock at the save time (nothing to catch up) into a room that has one base
// tank, then runs the restoring frame.
// Error lines holding `fragment`.
int Matching(const LogCapture& log, std::string_view fragment) {
    // The comparison adds 0 or 1 per line, so this counts lines, not occurrences within a line. A
    // result of 1 proves that a message was not repeated.
    int n = 0;
    for (const engine::LogLine& line : log.Lines())
        n += line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos;
    return n;
}

Loaded Load(const std::string& text) {
    // The clock must be set before loading, because the load compares it with the saved time and
    // the backup key is derived from it.
    engine::Clock::SetFixed(SaveMoment());
    PlayerPrefs::SetString("TestDesignerSave", text);
    Loaded l;
    l.room = persist_kit::BuildRoom();
    persist_kit::AddTank(l.room, 0);
    // The base tank has to be in the room before the list of base tanks is gathered, and the list
    // must be gathered before the load.
    l.room.saves->GetBaseAquariumList();
    l.room.saves->LoadGameValues();
    // Both frames have zero length: scripts get their turn but no game time passes, so the tests
    // can compare saved values exactly.
    engine::Runtime::Get().Tick(0.0f);
    engine::Runtime::Get().Tick(0.0f);
    // Empty roster entries are passed over, so an index in tanks need not be the roster index, and
    // the size counts tanks that really exist.
    for (const auto& t : l.room.roster->GetAquariumList())
        if (t) l.tanks.push_back(t->GetComponent<TankController>());
    return l;
}

TEST(DamagedSave, UnreadableDocumentIsKeptBeforeAnySaveAndTheGameStartsEmpty) {
    const std::vector<std::string> damaged = {
        R"({"aquariumsDatas":[{"aquariumTypeNumber":2,"isEnabled":tr)",  // cut off
        "\xff\xfe garbage",
        R"([{"aquariumTypeNumber":1}])",            // not an object
        R"({"aquariumsDatas":{"aquariumTypeNumber":1}})",  // the tank list is not a list
        "",
    };
    for (const std::string& text : damaged) {
        // Every pass uses the same clock and so the same backup key. Each starts from a reset
        // runtime, since the checks below expect that key to hold this pass's text and not the
        // previous one.
        engine::Runtime::Get().Reset();
        LogCapture log;
        Loaded l = Load(text);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "its text is kept under the key")) << text;
        EXPECT_TRUE(PlayerPrefs::HasKey(BackupKey())) << text;
        EXPECT_EQ(PlayerPrefs::GetString(BackupKey()), text);
        EXPECT_TRUE(l.tanks.empty());
        // The loading phase must end exactly once even when there is nothing to restore.
        EXPECT_EQ(LoadingProgress::EndCount(), 1);

        // The next save replaces the document; the kept text stays.
        l.room.saves->_timeFromLastSave = 1.0f;
        // The frames above had zero length, so the time since the last save is set by hand before
        // this call.
        l.room.saves->SaveGameValues();
        EXPECT_NE(PlayerPrefs::GetString("TestDesignerSave"), text);
        EXPECT_EQ(PlayerPrefs::GetString(BackupKey()), text);
    }
}

TEST(DamagedSave, SecondDamageInTheSameSecondGetsItsOwnBackup) {
    // The returned room is dropped at once; the second load below reaches the manager through its
    // static pointer.
    Load("not json");
    // Fixing the clock to the same second makes the two backups collide on purpose. The second
    // text must move to the suffix -1 and leave the first untouched.
    engine::Clock::SetFixed(SaveMoment());
    PlayerPrefs::SetString("TestDesignerSave", "still not json");
    DesignerSaveManager::designerSaveManager->LoadGameValues();
    EXPECT_EQ(PlayerPrefs::GetString(BackupKey()), "not json");
    EXPECT_EQ(PlayerPrefs::GetString(BackupKey() + "-1"), "still not json");
}

TEST(DamagedSave, BadTankEntriesAreSkippedAndTheRestLoads) {
    AquariumData good = Tank(3);
    good.aquariumTemperature = 23;
    const std::string tankText = engine::ToJson(good);
    // A replace of length 0 is an insertion, here right behind the opening bracket of the list.
    // The entries become 17, "x", null, the good tank, type 99 and type -1, so one of six can load
    // and the number is entry 0.
    const std::string text = Document({Tank(99), Tank(-1)}).replace(
        std::string(R"({"aquariumsDatas":[)").size(), 0, "17,\"x\",null," + tankText + ",");
    LogCapture log;
    Loaded l = Load(text);
    ASSERT_EQ(l.tanks.size(), 1u);
    // 23 differs from the 20 that Tank gives the bad records, so this shows that the good record
    // was the one restored.
    EXPECT_EQ(l.tanks[0]->CurrentTemperature(), 23.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tank entry 0 of the save document is a JSON number"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "of type 99 could not be rebuilt and is skipped"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "of type -1 could not be rebuilt and is skipped"));
    // The document as a whole was readable here; losing single entries is enough to require a
    // backup.
    EXPECT_EQ(PlayerPrefs::GetString(BackupKey()), text) << "dropped tanks stay recoverable";
    EXPECT_EQ(LoadingProgress::EndCount(), 1);
}

TEST(DamagedSave, UnknownSaveIdentifiersAreSkippedAndTheOtherObjectsLoad) {
    AquariumData d = Tank();
    const int filter = GameData::Shared().GetSaveId(GameData::Shared().FindItem("filter_sponge"));
    // The identifier is taken from the game data, so the test holds for whichever item is retired.
    // If none is, the -1 remains and the assertion after the loop stops the test.
    int retired = -1;
    for (const SaveIdEntry& e : GameData::Shared().SaveIdEntries())
        if (e.retired) {
            retired = e.index;
            break;
        }
    ASSERT_GE(retired, 0);
    d.decorationIDList = {9999, filter, -5, retired, 0 /* a tank item: no placed-object part */};
    // Every object gets its position and heater entry, so the lists match the five identifiers and
    // the identifiers alone are at fault.
    d.decorationParentPositionList.assign(5, Vector3(0.1f, 0.05f, 0));
    d.heaterTemperatureList.assign(5, 0);
    LogCapture log;
    Loaded l = Load(Document({d}));
    ASSERT_EQ(l.tanks.size(), 1u);
    const IsAquariumEmpty& contents = *l.tanks[0]->IsAquariumEmpty();
    ASSERT_EQ(contents.decorationsList.size(), 1u);
    EXPECT_EQ(contents.decorationsIDList, (std::vector<int32_t>{filter}));
    // An identifier can fail in two ways with different messages, so both are summed: five
    // identifiers less the one filter gives 4.
    EXPECT_EQ(Matching(log, "which names no placeable item; skipped") + Matching(log, "has no placed-item part; skipped"), 4)
        << "one line per skipped object";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "save identifier 9999, which names no placeable item; skipped"));
    EXPECT_EQ(PlayerPrefs::GetString(BackupKey()), Document({d})) << "the skipped objects stay recoverable";
}

TEST(DamagedSave, MoreIdentifiersThanObjectDataAndShortObjectLists) {
    AquariumData d = Tank();
    const int rock = GameData::Shared().GetSaveId(GameData::Shared().FindItem("stone_big_red"));
    const int heater = GameData::Shared().GetSaveId(GameData::Shared().FindItem("heater"));
    d.decorationIDList = {rock, heater, rock};
    // Three identifiers meet two parent positions, so two objects load and the last rock is
    // dropped. The shorter lists below do not lower that number.
    d.decorationParentPositionList = {Vector3(0.1f, 0.05f, 0), Vector3(-0.1f, 0.05f, 0)};
    d.decorationPositionList = {Vector3(0, 0.01f, 0)};
    d.objectTempItemCostList = {7.0f};
    d.heaterTemperatureList = {0};  // the heater's setting is missing
    d.isPlantDeadList = {true};     // mismatched length: ignored
    LogCapture log;
    Loaded l = Load(Document({d}));
    ASSERT_EQ(l.tanks.size(), 1u);
    const IsAquariumEmpty& contents = *l.tanks[0]->IsAquariumEmpty();
    ASSERT_EQ(contents.decorationsList.size(), 2u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "To many items in aquariums to load (more ID than real data about decoration"));
    EXPECT_EQ(Matching(log, "To many items in aquariums to load"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tank 0: decorationParentPositionList has 2 entries for 3 placed objects"));
    EXPECT_EQ(PlayerPrefs::GetString(BackupKey()), Document({d}));
    auto* first = contents.decorationsList[0]->GetComponent<GrabItem>();
    // The cost list has one entry: the first object takes its 7, the second falls back to its
    // catalogue item.
    EXPECT_EQ(first->itemCost, 7.0f);
    // The saved parent position belongs to the transform above the item, not to the item itself.
    EXPECT_EQ(first->transform()->parent()->localPosition(), Vector3(0.1f, 0.05f, 0));
    auto* second = contents.decorationsList[1]->GetComponent<GrabItem>();
    EXPECT_EQ(second->transform()->parent()->localPosition(), Vector3(-0.1f, 0.05f, 0));
    EXPECT_EQ(second->itemCost, second->objectAssetItem->itemCost) << "no saved cost: the catalogue's";
}

TEST(DamagedSave, FishCountsBeyondTheSpeciesOrTheDataLoadWhatTheyCan) {
    AquariumData d = Tank();
    // Species 0: one fish; species 1: minus two (nonsense); species 2: two fish, the second dead;
    // species 3 does not exist in this tank (its four entries are passed over).
    d.fishInAquariumList = {1, -2, 2, 4};
    // Fish data is one flat list across the species. Counts of 1, 0 and 2 use up entries 0, 1 and
    // 2, so the species 2 fish have hunger 2 and 3. Had the -2 moved the read position, they would
    // get the wrong values.
    d.fishHunger = {1, 2, 3, 4, 5};
    d.fishSatisfactionData = {"", "", "{broken"};
    d.isFishDeadList = {false, false, true};
    d.deadFishReasonToLocalizeList = {};
    LogCapture log;
    Loaded l = Load(Document({d}));
    ASSERT_EQ(l.tanks.size(), 1u);
    std::vector<SchoolChild*> fish = l.tanks[0]->GetSchoolController()->Fish();
    ASSERT_EQ(fish.size(), 3u);
    EXPECT_EQ(fish[0]->fishID, 0);
    EXPECT_EQ(fish[0]->FishHungerLvl, 1.0f);
    EXPECT_EQ(fish[1]->fishID, 2);
    EXPECT_EQ(fish[1]->FishHungerLvl, 2.0f);
    EXPECT_EQ(fish[2]->FishHungerLvl, 3.0f);
    EXPECT_TRUE(fish[2]->CatchFish().IsFishDead) << "dead without a saved reason";
    // The dead fish still counts for its species, while the negative count has become 0 and the
    // unknown species is gone.
    EXPECT_EQ(l.tanks[0]->FishInAquariumList(), (std::vector<int32_t>{1, 0, 2}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tank 0: fishInAquariumList[1] is the negative count -2; read as 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Saved species index 3 is not a species of this tank"));
}

TEST(DamagedSave, MoreCountedFishThanDataStopsAtTheData) {
    AquariumData d = Tank();
    d.fishInAquariumList = {0, 3};
    // Two hunger values for three counted fish: the data sets the limit, so the third fish is not
    // created.
    d.fishHunger = {10, 20};
    LogCapture log;
    Loaded l = Load(Document({d}));
    ASSERT_EQ(l.tanks.size(), 1u);
    EXPECT_EQ(l.tanks[0]->GetSchoolController()->Fish().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "counts more fish than it holds data for; 2 fish are loaded"));
}

TEST(DamagedSave, UnknownSoilNumberKeepsTheSoilAndTheRestLoads) {
    AquariumData d = Tank();
    d.numberOfGroundMaterial = 7;
    d.newGroundLocalPosition = Vector3(0, 0.04f, 0);
    d.fishInAquariumList = {1};
    d.fishHunger = {33};
    LogCapture log;
    Loaded l = Load(Document({d}));
    ASSERT_EQ(l.tanks.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Saved soil number 7 names no soil material"));
    auto* soil = l.tanks[0]->GetNewGround()->GetComponent<engine::MeshRenderer>();
    // The soil keeps its first material, while the ground position and the fish are still applied:
    // one bad value must not end the restoring of the tank.
    EXPECT_EQ(soil->sharedMaterial(), persist_kit::SoilMaterials()[0]);
    EXPECT_EQ(l.tanks[0]->GetNewGround()->transform()->localPosition(), Vector3(0, 0.04f, 0));
    EXPECT_EQ(l.tanks[0]->GetSchoolController()->Fish().size(), 1u);
}

TEST(DamagedSave, UnreadableSaveTimeReplaysNothing) {
    SavedDesignerData doc;
    AquariumData d = Tank();
    d.aquariumTemperature = 25;
    doc.aquariumsDatas = {d};
    // The inner quotes make this a well-formed JSON string, as a real save time is, so only the
    // date inside it is unreadable.
    doc.saveTimeJson = "\"yesterday\"";
    LogCapture log;
    Loaded l = Load(engine::ToJson(doc));
    ASSERT_EQ(l.tanks.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a date; no time away is replayed"));
    EXPECT_EQ(l.tanks[0]->CurrentTemperature(), 25.0f);
    EXPECT_EQ(LoadingProgress::EndCount(), 1);
}

}  // namespace
}  // namespace game

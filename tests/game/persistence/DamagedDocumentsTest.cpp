// A table of damaged and edited save documents, each loaded into the room: no crash, a clear error
// line, the original kept byte for byte under a backup key, the player told on screen where it is,
// and no later save overwriting it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "PersistenceKit.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonDates.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/GameData.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/PlayerNotices.h"
#include "game/persistence/SaveDocumentReader.h"
#include "game/persistence/SavedDesignerData.h"

namespace game {
namespace {

using engine::DateTime;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Vector3;

// Takes one sound save document, changes a piece of its JSON text, and loads the result into a
// newly built room through the "TestDesignerSave" preference. The first test then looks at the
// error line, the backup, the player notice and later saves; the others cover sound documents and
// the language of the notice. This moment is both the time in the document and the fixed clock of
// each load, which makes the name of the backup key predictable. The runtime is reset before each
// document, so keys and notices do not carry over. The edits match exact text, so changing the
// sound document can mean changing the tables too.
DateTime SaveMoment() { return DateTime::FromParts(2025, 3, 7, 9, 5, 3, 42); }

// A small stocked tank: a guppy and a neon tetra, a rock and a heater at 24.
std::string GoodDocument() {
    const GameData& data = GameData::Shared();
    AquariumData d;
    d.saveTime = engine::WriteRecordDate(SaveMoment());
    d.aquariumTypeNumber = 1;
    d.isEnabled = true;
    d.aquariumRotation = engine::Quaternion(0, 0, 0, 1);
    // The position is the species and the value its count: one fish of species 0, one of species
    // 1, none of species 2. The sum, 2, is the length that the per-fish lists below must have.
    d.fishInAquariumList = {1, 1, 0};
    d.numberOfGroundMaterial = 1;
    d.groundXTilling = 1;
    d.groundYTilling = 1;
    // The identifiers come from the game data, so the document stays sound when they change there.
    // The rock is object 0 and the heater object 1 in the per-object lists.
    d.decorationIDList = {data.GetSaveId(data.FindItem("stone_big_red")), data.GetSaveId(data.FindItem("heater"))};
    d.plantsSatisfactionData = {"", ""};
    d.plantsPlannedDeathData = {"", ""};
    d.decorationPositionList = {Vector3(0, 0.01f, 0), Vector3(0, 0.02f, 0)};
    d.decorationParentPositionList = {Vector3(0.1f, 0.05f, 0), Vector3(-0.1f, 0.05f, 0)};
    d.decorationParentRotationList = {engine::Quaternion(0, 0, 0, 1), engine::Quaternion(0, 0, 0, 1)};
    // Copies the list filled just above, so it has to stay after that line.
    d.decorationRotationList = d.decorationParentRotationList;
    d.decorationParentScaleList = {Vector3(1, 1, 1), Vector3(1, 1, 1)};
    d.decorationStaticList = {false, false};
    d.objectTempItemCostList = {5, 30};
    // One entry for each placed object, so the rock has one too. The heater's 24 is at index 1,
    // which is the index named in the damage case.
    d.heaterTemperatureList = {0, 24};
    d.itemIsDirtyList = {false, true};
    d.aquariumWaterType = "F";
    // Written out as [55.5,70.0], the text that the tables search for. Other values here would
    // leave those rows without a match.
    d.fishHunger = {55.5f, 70};
    d.aquariumTemperature = 22;
    d.plannedFishDeathData = {FLT_MAX, FLT_MAX};
    d.isDeadFishEnabledList = {true, true};
    d.fishCurrentPositionList = {Vector3(0, 0.1f, 0), Vector3(0.02f, 0.1f, 0)};
    d.isPlantDeadList = {false, false};
    d.deadFishReasonToLocalizeList = {"", ""};
    d.fishNewNameList = {"FishNameGuppy", "FishNameNeonTetra"};
    // Each growth record is JSON kept as text inside the document. Its quotes are escaped when the
    // document is written, which is why the damage rows look for \" and not for a plain quote.
    d.fishSatisfactionData = {R"({"CurrentLevel":2,"TotalSatisfaction":12.5,"NextSatisfactionIncreaseTime":0.5})",
                              R"({"CurrentLevel":1,"TotalSatisfaction":0.0,"NextSatisfactionIncreaseTime":1.0})"};
    d.isFishDeadList = {false, false};
    SavedDesignerData doc;
    doc.aquariumsDatas = {d};
    doc.saveTimeJson = engine::WriteSaveTimeDate(SaveMoment());
    // The tables rely on this writer's exact form: no spaces, fields in a fixed spelling, and
    // whole floats with a decimal, such as 22.0.
    return engine::ToJson(doc);
}

// One row is one edit and the error it must cause. Since from is searched as plain text, it has to
// match the written document character for character.
struct Damage {
    const char* name;
    const char* from;  // a piece of the good document ("" replaces the whole text)
    const char* to;
    const char* line;  // a fragment of the error line that names the damage
};

// Several rows guard a certain order of checks. 4294967297 is 2^32 + 1 and would become the valid
// tank type 1 if cut to 32 bits before the range check. The huge fish count adds up to 1 +
// 2147483647 = 2147483648, one more than a signed 32-bit sum can hold. In the unknown species row
// the counts still add up to 2, so the length checks have nothing to report. Rows whose from ends
// in an opening bracket put a new first entry in front, so the 17 becomes tank entry 0.
const Damage kDamages[] = {
    {"tank type as text", R"("aquariumTypeNumber":1)", R"("aquariumTypeNumber":"2")", "aquariumTypeNumber is a JSON string"},
    {"tank type as a fraction", R"("aquariumTypeNumber":1)", R"("aquariumTypeNumber":1.5)", "aquariumTypeNumber is a JSON number, not a whole number"},
    {"tank type as a flag", R"("aquariumTypeNumber":1)", R"("aquariumTypeNumber":true)", "aquariumTypeNumber is a JSON boolean"},
    {"tank type null", R"("aquariumTypeNumber":1)", R"("aquariumTypeNumber":null)", "aquariumTypeNumber is a JSON null"},
    {"tank type beyond 32 bits", R"("aquariumTypeNumber":1)", R"("aquariumTypeNumber":4294967297)", "not a whole number of 32 bits"},
    {"unknown tank type", R"("aquariumTypeNumber":1)", R"("aquariumTypeNumber":77)", "aquariumTypeNumber 77 is not a tank type"},
    {"flag as text", R"("isEnabled":true)", R"("isEnabled":"yes")", "isEnabled is a JSON string, not true or false"},
    {"vector as a list", R"("aquariumPosition":{"x":0.0,"y":0.0,"z":0.0})", R"("aquariumPosition":[0,0,0])", "aquariumPosition is a JSON array"},
    {"rotation without w", R"("aquariumRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0})", R"("aquariumRotation":{"x":0.0,"y":0.0,"z":0.0})", "not a rotation"},
    {"text as a number", R"("aquariumWaterType":"F")", R"("aquariumWaterType":5)", "aquariumWaterType is a JSON number"},
    {"unknown water type", R"("aquariumWaterType":"F")", R"("aquariumWaterType":"X")", "neither F nor S"},
    {"hunger list as text", R"("fishHunger":[55.5,70.0])", R"("fishHunger":"full")", "fishHunger is a JSON string, not a list"},
    {"hunger entry as text", R"("fishHunger":[55.5,70.0])", R"("fishHunger":[55.5,"full"])", "fishHunger has 1 entry"},
    {"hunger beyond 100", R"("fishHunger":[55.5,70.0])", R"("fishHunger":[55.5,700.0])", "fishHunger[1] 700 is outside 0..100"},
    {"temperature as text", R"("aquariumTemperature":22.0)", R"("aquariumTemperature":"warm")", "aquariumTemperature is a JSON string"},
    {"temperature infinite", R"("aquariumTemperature":22.0)", R"("aquariumTemperature":1e999)", "number overflow"},
    {"temperature NaN", R"("aquariumTemperature":22.0)", R"("aquariumTemperature":NaN)", "not valid JSON"},
    {"temperature out of range", R"("aquariumTemperature":22.0)", R"("aquariumTemperature":-4000.0)", "aquariumTemperature -4000 is outside"},
    {"fish level 99999", R"({\"CurrentLevel\":2,)", R"({\"CurrentLevel\":99999,)", "fishSatisfactionData[0] has a level outside"},
    {"growth text garbled", R"({\"CurrentLevel\":2,)", R"({CurrentLevel,)", "fishSatisfactionData[0] is not a growth record"},
    {"negative fish count", R"("fishInAquariumList":[1,1,0])", R"("fishInAquariumList":[1,-1,0])", "negative count -1"},
    {"huge fish count", R"("fishInAquariumList":[1,1,0])", R"("fishInAquariumList":[1,2147483647,0])", "counts 2147483648 fish but holds data for 2"},
    {"unknown species", R"("fishInAquariumList":[1,1,0])", R"("fishInAquariumList":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1])", "fish of species 40, which the game does not have"},
    {"a per-fish list too short", R"("isFishDeadList":[false,false])", R"("isFishDeadList":[false])", "isFishDeadList has 1 entries for 2 fish"},
    {"a bool list with numbers", R"("isFishDeadList":[false,false])", R"("isFishDeadList":[0,1])", "isFishDeadList has 2 entries that are not true or false"},
    {"a per-object list too short", R"("objectTempItemCostList":[5.0,30.0])", R"("objectTempItemCostList":[5.0])", "objectTempItemCostList has 1 entries for 2 placed objects"},
    {"unknown save identifier", R"("decorationIDList":[)", R"("decorationIDList":[9999,)", "save identifier 9999, which names no placeable item"},
    {"negative save identifier", R"("decorationIDList":[)", R"("decorationIDList":[-4,)", "save identifier -4, which names no placeable item"},
    {"heater setting out of range", R"("heaterTemperatureList":[0,24])", R"("heaterTemperatureList":[0,2400])", "heaterTemperatureList[1] 2400 is outside"},
    {"a tank entry that is not a record", R"({"aquariumsDatas":[)", R"({"aquariumsDatas":[17,)", "Tank entry 0 of the save document is a JSON number"},
    {"save time not a date", R"("saveTimeJson":")", R"("saveTimeJson":"x)", "is not a date"},
    {"truncated", "", "cut", "not valid JSON"},
    {"root array", "", R"([{"aquariumTypeNumber":1}])", "is a JSON array, not an object"},
    {"tank list not a list", "", R"({"aquariumsDatas":{"aquariumTypeNumber":1}})", "aquariumsDatas is a JSON object, not a list"},
};

// Replaces the first match only. A row whose text is not found is reported by name and returns the
// document unchanged, which the caller's comparison with the good document then stops.
std::string Apply(const std::string& good, const Damage& damage) {
    if (*damage.from == '\0') {
        // "cut": the good document cut off in the middle; otherwise the replacement text itself.
        return std::string(damage.to) == "cut" ? good.substr(0, good.size() / 2) : std::string(damage.to);
    }
    std::string text = good;
    const size_t at = text.find(damage.from);
    EXPECT_NE(at, std::string::npos) << damage.name << ": the good document lacks " << damage.from;
    // The check above only records a failure and goes on. Without this condition, replace would
    // throw on npos and end the test before its own message about the row.
    if (at != std::string::npos) text.replace(at, std::string(damage.from).size(), damage.to);
    return text;
}

// The single backup key the load made; empty when there is none or more than one.
std::string OnlyBackupKey() {
    std::string found;
    int n = 0;
    // The plain name is the first backup made at this second, and "-1" the next one. Looking for
    // both shows whether a load made a second backup.
    for (const std::string& suffix : {std::string(), std::string("-1")}) {
        // Builds the key from the moment itself and not from BackupKey(), so the test can compare
        // the two. The floor leaves whole seconds, as the key holds no fraction.
        const std::string key = DesignerSaveManager::BackupKeyPrefix +
                                std::to_string(static_cast<long long>(std::floor(SaveMoment().ToUnixSeconds()))) + suffix;
        if (PlayerPrefs::HasKey(key)) {
            found = key;
            ++n;
        }
    }
    // Two keys give the same empty result as none, so the caller's one check for a non-empty key
    // covers both.
    return n == 1 ? found : std::string();
}

TEST(DamagedDocuments, EachIsLoadedAsFarAsItCanAndKeptByteForByte) {
    const std::string good = GoodDocument();
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // Clears what the previous row left behind. An old backup key or notice would break the
        // checks for exactly one of each.
        engine::Runtime::Get().Reset();
        // Set after the reset and before the room is built, so that the backup made in the load
        // gets the number that OnlyBackupKey computes.
        engine::Clock::SetFixed(SaveMoment());
        const std::string text = Apply(good, damage);
        // A row that changes nothing would test the sound document. As an ASSERT it leaves the
        // whole test, so the rows after it do not run.
        ASSERT_NE(text, good);
        PlayerPrefs::SetString("TestDesignerSave", text);

        // Starts before the room is built, so errors logged while building count as well as those
        // from the load.
        LogCapture log;
        persist_kit::Room room = persist_kit::BuildRoom();
        // Called for its effect, as the result is not used. The tests here do it before each
        // LoadGameValues; keep the two in this order.
        room.saves->GetBaseAquariumList();
        room.saves->LoadGameValues();
        // Three frames with no time passing let work left for later frames finish, while hunger,
        // temperature and countdowns have no time to change.
        for (int i = 0; i < 3; ++i) engine::Runtime::Get().Tick(0.0f);

        // An EXPECT, so that a wrong message does not hide whether the backup and the notice were
        // made.
        EXPECT_TRUE(log.Contains(LogLevel::Error, damage.line)) << "a clear line naming the damage";
        const std::string key = OnlyBackupKey();
        // The checks below read the store under this key and search the notice for it, so they
        // make no sense without one.
        ASSERT_FALSE(key.empty()) << "one backup key";
        EXPECT_EQ(room.saves->BackupKey(), key);
        EXPECT_EQ(PlayerPrefs::GetString(key), text) << "the original, byte for byte";
        // Stops here when there is no notice, because the next line reads the first one.
        ASSERT_EQ(PlayerNotices::All().size(), 1u) << "the player is told on screen";
        EXPECT_NE(PlayerNotices::All()[0].find(key), std::string::npos) << "where the original is";

        // Saves after the load (a second one a while later too) never touch the backup.
        for (int save = 0; save < 2; ++save) {
            // Puts the time since the last save at the threshold, so that the wait between saves
            // does not hold this one back. Repeated in each pass so that the second save is due as
            // well.
            room.saves->_timeFromLastSave = DesignerSaveManager::MinSaveThreshold;
            room.saves->SaveGameValues();
            EXPECT_EQ(PlayerPrefs::GetString(key), text);
        }
        const std::string saved = PlayerPrefs::GetString("TestDesignerSave");
        // The saved text is read again from the normal key. This also covers the rows where the
        // original was no JSON at all, such as the document cut in half.
        EXPECT_TRUE(SaveDocumentReader::Read(saved).readable) << "the next save is a whole document";
    }
}

// Documents the game itself writes, at their edges: each loads without a loss line or a backup.
TEST(DamagedDocuments, SoundDocumentsLoadWithoutLossOrBackup) {
    struct Sound {
        const char* name;
        const char* from;
        const char* to;
    };
    // The first row is the unedited document. The countdown row searches for 3.4028235e+38, which
    // is how FLT_MAX is written. The older record loses a whole field together with its trailing
    // comma, so the rest stays valid JSON.
    const Sound sounds[] = {
        {"as written", "", ""},
        {"a fish long dead (its countdown far below zero)", R"("plannedFishDeathData":[3.4028235e+38,)",
         R"("plannedFishDeathData":[-247732.77,)"},
        {"an older record without positions, plant deaths and static flags", R"("isPlantDeadList":[false,false],)", ""},
        {"water at the coldest and hunger at both ends", R"("fishHunger":[55.5,70.0])", R"("fishHunger":[0.0,100.0])"},
    };
    for (const Sound& sound : sounds) {
        SCOPED_TRACE(sound.name);
        engine::Runtime::Get().Reset();
        engine::Clock::SetFixed(SaveMoment());
        std::string text = GoodDocument();
        // An empty from means no edit here, whereas in the damage table it replaces the whole
        // text.
        if (*sound.from) {
            const size_t at = text.find(sound.from);
            // Stops when the text is not found, since replace would throw on npos.
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::string(sound.from).size(), sound.to);
        }
        PlayerPrefs::SetString("TestDesignerSave", text);
        LogCapture log;
        persist_kit::Room room = persist_kit::BuildRoom();
        room.saves->GetBaseAquariumList();
        room.saves->LoadGameValues();
        for (int i = 0; i < 3; ++i) engine::Runtime::Get().Tick(0.0f);
        // No error line at all is allowed, not just none about losses. The last captured line is
        // added to the message, and the empty check is needed because back() on an empty list is
        // undefined.
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().back().text);
        EXPECT_TRUE(OnlyBackupKey().empty());
        EXPECT_TRUE(PlayerNotices::All().empty());
        // Guards the index on the next line: one tank in the document has to give one tank in the
        // room.
        ASSERT_EQ(room.roster->GetAquariumList().size(), 1u);
        auto* tank = room.roster->GetAquariumList()[0]->GetComponent<TankController>();
        // Both fish from the counts 1 + 1 + 0 have to be there, also in the row where the first
        // one's countdown is far below zero.
        EXPECT_EQ(tank->GetSchoolController()->Fish().size(), 2u);
    }
}

// The notice is in the player's language.
TEST(DamagedDocuments, TheNoticeIsInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* words;
    };
    for (const Case& c : {Case{"English", "could not be used"}, Case{"Polish", "nie dało się użyć"}}) {
        SCOPED_TRACE(c.language);
        engine::Runtime::Get().Reset();
        engine::Clock::SetFixed(SaveMoment());
        // Stored after the reset and before the room is built, so the language is in place when
        // the load writes its notice.
        PlayerPrefs::SetString("Language", c.language);
        std::string text = GoodDocument();
        // 24 is the length of the searched text: 12 for the quoted name, 1 for the colon and 11
        // for the list. Change it together with that text, or the edit leaves part of the old list
        // behind or removes what follows.
        text.replace(text.find(R"("fishHunger":[55.5,70.0])"), 24, R"("fishHunger":"full")");
        PlayerPrefs::SetString("TestDesignerSave", text);
        persist_kit::Room room = persist_kit::BuildRoom();
        room.saves->GetBaseAquariumList();
        room.saves->LoadGameValues();
        ASSERT_EQ(PlayerNotices::All().size(), 1u);
        // Looks for a few words of the sentence only, so the rest of the notice, with its backup
        // key, is free to vary.
        EXPECT_NE(PlayerNotices::All()[0].find(c.words), std::string::npos) << PlayerNotices::All()[0];
    }
}

}  // namespace
}  // namespace game

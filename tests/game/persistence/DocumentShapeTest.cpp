// The save document is read by every earlier build of the game: its text must keep its exact shape.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonDates.h"
#include "game/persistence/AquariumData.h"
#include "game/persistence/SavedDesignerData.h"
#include "game/session/SaveControlsData.h"
#include "game/session/SavedOptionsData.h"

namespace game {
namespace {

using engine::DateTime;
using engine::Quaternion;
using engine::Vector3;

// Pins the exact text that the save records turn into and checks that the text reads back to the
// same values. SmallTank fills every field of a tank record and SmallTankText is the matching
// text, so a change to one needs the same change in the other. The remaining tests reuse this pair
// inside a root document, in a round trip and with keys cut out. The options and controls records
// are checked against literals of their own.
DateTime NineOFive() { return DateTime::FromParts(2025, 3, 7, 9, 5, 3, 42); }

// A tank with one rock and a heater, one living fish of species 1 and a background on the back wall.
AquariumData SmallTank() {
    AquariumData d;
    d.saveTime = engine::WriteRecordDate(NineOFive());
    d.aquariumTypeNumber = 2;
    d.isEnabled = true;
    d.aquariumPosition = Vector3(1.5f, 0.75f, -2.0f);
    d.aquariumRotation = Quaternion(0, 0.70710677f, 0, 0.70710677f);
    // The counts add up to one fish, so each per-fish list below has exactly one entry.
    d.fishInAquariumList = {0, 1};
    d.newGroundLocalPosition = Vector3(0, 0.1f, 0);
    d.numberOfGroundMaterial = 3;
    d.groundXTilling = 2;
    d.groundYTilling = 1.5f;
    // The per-object lists run parallel to this one: index 0 is the rock and index 1 the heater,
    // which is why heaterTemperatureList reads 0 and then 26.
    d.decorationIDList = {40, 121};
    d.plantsSatisfactionData = {"", ""};
    d.plantsPlannedDeathData = {"", ""};
    d.decorationPositionList = {Vector3(), Vector3()};
    d.decorationParentPositionList = {Vector3(0.1f, 0, 0), Vector3(-0.2f, 0.05f, 0)};
    d.decorationParentRotationList = {Quaternion::identity(), Quaternion::identity()};
    d.decorationRotationList = {Quaternion::identity(), Quaternion::identity()};
    d.decorationParentScaleList = {Vector3(1, 1, 1), Vector3(1, 1, 1)};
    d.decorationStaticList = {true, false};
    d.objectTempItemCostList = {12.5f, 60};
    d.heaterTemperatureList = {0, 26};
    d.itemIsDirtyList = {false, true};
    d.aquariumWaterType = "S";
    d.fishHunger = {33.25f};
    d.aquariumTemperature = 26;
    // The largest finite float tests the edge of the number format; it has to come out as
    // 3.4028235e+38.
    d.plannedFishDeathData = {FLT_MAX};
    d.isDeadFishEnabledList = {true};
    d.fishCurrentPositionList = {Vector3(0.01f, 0.2f, 0)};
    d.isPlantDeadList = {false, false};
    d.deadFishReasonToLocalizeList = {""};
    d.fishNewNameList = {"FishNameGuppy"};
    d.isAquariumBlackwater = true;
    // This is JSON carried inside a string, so its quotes appear escaped in the document.
    d.fishSatisfactionData = {R"({"CurrentLevel":1,"TotalSatisfaction":0.0,"NextSatisfactionIncreaseTime":1.0})"};
    d.isFishDeadList = {false};
    d.wallBackgrounds = {game::SavedWallBackground{0, 198, 30.0f}};
    return d;
}

// The compiler joins these pieces into one string without spaces or line breaks between them.
// Number types show in the text: a float with a whole value keeps its decimal, as in 2.0, while an
// integer such as the heater's 26 has none.
const char* const SmallTankText =
    R"({"saveTime":"\"2025-03-07T09:05:03.042Z\"","aquariumTypeNumber":2,"isEnabled":true,)"
    R"("aquariumPosition":{"x":1.5,"y":0.75,"z":-2.0},)"
    R"("aquariumRotation":{"x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677},)"
    R"("fishInAquariumList":[0,1],"newGroundLocalPosition":{"x":0.0,"y":0.1,"z":0.0},)"
    R"("numberOfGroundMaterial":3,"groundXTilling":2.0,"groundYTilling":1.5,"decorationIDList":[40,121],)"
    R"("plantsSatisfactionData":["",""],"plantsPlannedDeathData":["",""],)"
    R"("decorationPositionList":[{"x":0.0,"y":0.0,"z":0.0},{"x":0.0,"y":0.0,"z":0.0}],)"
    R"("decorationParentPositionList":[{"x":0.1,"y":0.0,"z":0.0},{"x":-0.2,"y":0.05,"z":0.0}],)"
    R"("decorationParentRotationList":[{"x":0.0,"y":0.0,"z":0.0,"w":1.0},{"x":0.0,"y":0.0,"z":0.0,"w":1.0}],)"
    R"("decorationRotationList":[{"x":0.0,"y":0.0,"z":0.0,"w":1.0},{"x":0.0,"y":0.0,"z":0.0,"w":1.0}],)"
    R"("decorationParentScaleList":[{"x":1.0,"y":1.0,"z":1.0},{"x":1.0,"y":1.0,"z":1.0}],)"
    R"("decorationStaticList":[true,false],"objectTempItemCostList":[12.5,60.0],"heaterTemperatureList":[0,26],)"
    R"("itemIsDirtyList":[false,true],"aquariumWaterType":"S","fishHunger":[33.25],"aquariumTemperature":26.0,)"
    R"("plannedFishDeathData":[3.4028235e+38],"isDeadFishEnabledList":[true],)"
    R"("fishCurrentPositionList":[{"x":0.01,"y":0.2,"z":0.0}],"isPlantDeadList":[false,false],)"
    R"("deadFishReasonToLocalizeList":[""],"fishNewNameList":["FishNameGuppy"],"isAquariumBlackwater":true,)"
    R"("fishSatisfactionData":["{\"CurrentLevel\":1,\"TotalSatisfaction\":0.0,\"NextSatisfactionIncreaseTime\":1.0}"],)"
    R"("isFishDeadList":[false],"wallBackgrounds":[{"wall":0,"itemID":198,"value":30.0}]})";

TEST(SaveDocumentShape, TankRecordHasItsThirtyFiveKeysInOrderCompact) {
    // Comparing the whole string catches a renamed key, a changed order, added whitespace or
    // another number format.
    EXPECT_EQ(engine::ToJson(SmallTank()), SmallTankText);
}

TEST(SaveDocumentShape, RootHoldsTanksInOrderAndTheSaveTimeAsEscapedJsonText) {
    SavedDesignerData root;
    root.aquariumsDatas.push_back(SmallTank());
    // Only the type is set, so this record also shows that untouched fields are still written,
    // beginning with saveTime.
    AquariumData second;
    second.aquariumTypeNumber = 4;
    root.aquariumsDatas.push_back(second);
    root.saveTimeJson = engine::WriteSaveTimeDate(NineOFive());

    const std::string text = engine::ToJson(root);
    const std::string tail = R"(],"saveTimeJson":"\"2025-03-07T9:05:03.042Z\""})";
    // Without this guard a shorter text would make the unsigned subtraction below wrap around, and
    // substr would throw.
    ASSERT_GE(text.size(), tail.size());
    // The opening is 19 characters long, so the first tank's text must start at offset 19 with
    // nothing in between.
    EXPECT_EQ(text.substr(0, 19), R"({"aquariumsDatas":[)");
    EXPECT_EQ(text.substr(19, std::string(SmallTankText).size()), SmallTankText);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The match spans the end of the first tank and the start of the second, which proves their
    // order and the single comma between them.
    EXPECT_NE(text.find(R"(},{"saveTime":"","aquariumTypeNumber":4,)"), std::string::npos);

    // The stored value itself starts and ends with a quote; the hour reads 9 here and 09 in a record.
    SavedDesignerData back;
    ASSERT_TRUE(engine::FromJson(text, back));
    // Reading removes one layer of escaping only: the inner quotes stay part of the value.
    EXPECT_EQ(back.saveTimeJson, "\"2025-03-07T9:05:03.042Z\"");
    ASSERT_EQ(back.aquariumsDatas.size(), 2u);
    // The record's own date keeps its two-digit hour, so the two date writers cannot be exchanged
    // for one another.
    EXPECT_EQ(back.aquariumsDatas[0].saveTime, "\"2025-03-07T09:05:03.042Z\"");
    EXPECT_EQ(back.aquariumsDatas[1].aquariumTypeNumber, 4);
}

TEST(SaveDocumentShape, EmptyTankWritesEmptyListsAndOneZeroPerSpecies) {
    AquariumData d;
    d.fishInAquariumList = {0, 0, 0};
    const std::string text = engine::ToJson(d);
    EXPECT_NE(text.find(R"("fishInAquariumList":[0,0,0])"), std::string::npos);
    // A list without entries must still appear as a key with empty brackets, not be left out.
    for (const char* key : {"decorationIDList", "fishHunger", "plannedFishDeathData", "fishCurrentPositionList",
                            "isPlantDeadList", "fishSatisfactionData", "isFishDeadList", "heaterTemperatureList",
                            "wallBackgrounds"})
        EXPECT_NE(text.find(std::string("\"") + key + "\":[]"), std::string::npos) << key;
}

TEST(SaveDocumentShape, EveryValueReadsBackBitForBit) {
    const AquariumData original = SmallTank();
    AquariumData back;
    ASSERT_TRUE(engine::FromJson(engine::ToJson(original), back));
    // Comparing the texts covers all fields at once, since the record's text contains each of
    // them.
    EXPECT_EQ(engine::ToJson(back), engine::ToJson(original));
    // A reader that rounded this value upwards would turn it into infinity.
    EXPECT_EQ(back.plannedFishDeathData[0], FLT_MAX);
    // The eight written digits must lead back to the very same float, not just to a near one.
    EXPECT_EQ(back.aquariumRotation.y, 0.70710677f);
    EXPECT_EQ(back.decorationStaticList, (std::vector<bool>{true, false}));
    EXPECT_EQ(back.fishSatisfactionData[0], original.fishSatisfactionData[0]);
}

TEST(SaveDocumentShape, OlderRecordWithoutTheLaterListsIsAccepted) {
    std::string text = SmallTankText;
    // Each fragment includes its trailing comma, so cutting it leaves valid JSON. This works only
    // for keys that are not the last of the record.
    for (const char* key : {R"("fishCurrentPositionList":[{"x":0.01,"y":0.2,"z":0.0}],)",
                            R"("isPlantDeadList":[false,false],)", R"("decorationStaticList":[true,false],)"}) {
        const size_t at = text.find(key);
        // If the expected text changes and a fragment no longer matches, the test stops here;
        // erasing at npos would throw.
        ASSERT_NE(at, std::string::npos) << key;
        text.erase(at, std::string(key).size());
    }
    AquariumData back;
    ASSERT_TRUE(engine::FromJson(text, back));
    // A missing key leaves its list empty; it is not padded to the number of fish, plants or
    // objects.
    EXPECT_TRUE(back.fishCurrentPositionList.empty());
    EXPECT_TRUE(back.isPlantDeadList.empty());
    EXPECT_TRUE(back.decorationStaticList.empty());
    // This key comes after one of the removed ones, which shows that reading carries on past the
    // gap.
    EXPECT_EQ(back.heaterTemperatureList, (std::vector<int32_t>{0, 26}));
}

TEST(SaveDocumentShape, OptionsAndControlsRecords) {
    SavedOptionsData o;
    o.mainVolumeSettings = -10;
    o.mainVolumeSliderValue = 0.5f;
    o.musicSettings = -80;
    o.effectsSettings = 0;
    EXPECT_EQ(engine::ToJson(o),
              R"({"mainVolumeSettings":-10.0,"mainVolumeSliderValue":0.5,"musicSettings":-80.0,"effectsSettings":0.0})");

    // Three fields are set, yet all ten keys must be written in their fixed order.
    SaveControlsData c;
    c.saveVersionNumber = 1;
    c.openShopCode = "I";
    c.forwardMoveCode = "W";
    EXPECT_EQ(engine::ToJson(c),
              R"({"saveVersionNumber":1,"openShopCode":"I","forwardMoveCode":"W","backwardMoveCode":"",)"
              R"("leftMoveCode":"","rightMoveCode":"","upEditorMoveCode":"","downEditorMoveCode":"",)"
              R"("openCloseQuestLabelCode":"","grabObjectCode":""})");
}

}  // namespace
}  // namespace game

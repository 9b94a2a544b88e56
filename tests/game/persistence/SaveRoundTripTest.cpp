// A full tank goes into the document and comes back into a fresh room value for value.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "PersistenceKit.h"
#include "engine/core/Clock.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonValue.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/ItemLayers.h"
#include "game/aquarium/NewAquariumsManager.h"
#include "game/aquarium/PutSoil.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/AquariumSO.h"
#include "game/data/Item.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/LoadingProgress.h"
#include "game/persistence/SavedDesignerData.h"
#include "game/persistence/TankSaver.h"

namespace game {
namespace {

using engine::DateTime;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Vector3;

// Compared with the record's names as an ordered list, so a field that is added, dropped, renamed
// or merely moved in the saved type fails the shape check.
const char* const RecordKeys[] = {
    "saveTime", "aquariumTypeNumber", "isEnabled", "aquariumPosition", "aquariumRotation", "fishInAquariumList",
    "newGroundLocalPosition", "numberOfGroundMaterial", "groundXTilling", "groundYTilling", "decorationIDList",
    "plantsSatisfactionData", "plantsPlannedDeathData", "decorationPositionList", "decorationParentPositionList",
    "decorationParentRotationList", "decorationRotationList", "decorationParentScaleList", "decorationStaticList",
    "objectTempItemCostList", "heaterTemperatureList", "itemIsDirtyList", "aquariumWaterType", "fishHunger",
    "aquariumTemperature", "plannedFishDeathData", "isDeadFishEnabledList", "fishCurrentPositionList",
    "isPlantDeadList", "deadFishReasonToLocalizeList", "fishNewNameList", "isAquariumBlackwater",
    "fishSatisfactionData", "isFishDeadList", "wallBackgrounds"};

// The single-digit month, day, hour, minute and second and the 42 milliseconds make zero padding
// visible in the text: 42 must come out as .042.
DateTime SaveMoment() { return DateTime::FromParts(2025, 3, 7, 9, 5, 3, 42); }

// Every case runs with game time standing still, so nothing drifts between what a case sets up and
// what it saves or compares.
void Freeze() {
    // The date clock and game time are stopped separately: the fixed clock settles the saved time
    // stamps, and the zero time scale keeps frames from moving hunger, countdowns and the save
    // guard's counter.
    engine::Clock::SetFixed(SaveMoment());
    engine::Time::SetTimeScale(0.0f);
}

// Index in the contents tracker of the object made from `itemId`.
int IndexOf(const IsAquariumEmpty& contents, const std::string& itemId) {
    // Returns the first match and skips empty slots and objects without a GrabItem or an item
    // asset. Two objects of the same item can't be told apart this way, and a caller that indexes
    // with the result needs the item to be present, as a miss gives -1.
    for (size_t i = 0; i < contents.decorationsList.size(); ++i) {
        auto* grab = contents.decorationsList[i] ? contents.decorationsList[i]->GetComponent<GrabItem>() : nullptr;
        if (grab && grab->objectAssetItem && grab->objectAssetItem->id == itemId) return static_cast<int>(i);
    }
    return -1;
}

// Holds plain pointers to objects of the running scene. After Runtime::Reset a case builds a new
// room instead of going on with these.
struct FullTank {
    persist_kit::Room room;
    TankController* baseTank = nullptr;
    TankController* tank = nullptr;
};

// A salted blackwater tank at 26 with a dirty filter, a heater at 26, a rock, a growing plant and a
// dead plant; a goldfish dying of the warm water, a guppy dead of hunger and a healthy guppy at
// level 2; one of the two decorative dead fish removed.
FullTank BuildFullTank() {
    FullTank t;
    t.room = persist_kit::BuildRoom();
    t.baseTank = persist_kit::AddTank(t.room, 0);
    // Has to run after the base tank is in the roster and before the purchase: the tanks listed at
    // this point count as base tanks, which are left out of the save. Called later, it would take
    // in the bought tank too.
    t.room.saves->GetBaseAquariumList();
    engine::GameObject* bought = t.room.factory->BuyNewAquariumFromShop(2);
    // A frame of zero length lets the bought tank start before its components are used below,
    // without any game time passing.
    engine::Runtime::Get().Tick(0.0f);
    t.tank = bought->GetComponent<TankController>();
    TankController& tank = *t.tank;

    tank.PutSaltToAquarium();
    tank.MakeAquariumBlackwaterFromLoad();
    tank.SetCurrentTemperature(26.0f);

    // The order of these five placements fixes the index in each per-object list of the record:
    // filter 0, heater 1, rock 2, growing plant 3, dead plant 4. Placing them in another order
    // changes the texts expected by the round trip.
    GrabItem* filter = persist_kit::AddPlaced(tank, "filter_sponge", Vector3(-0.25f, 0.1f, 0.1f));
    filter->SetItemIsDirtyValue(true);
    persist_kit::AddPlaced(tank, "heater", Vector3(0.25f, 0.1f, 0.1f))->SetHeaterTemperature(26);
    persist_kit::AddPlaced(tank, "stone_big_red", Vector3(0.1f, 0.02f, -0.05f));
    persist_kit::AddPlaced(tank, "plant_echinodorus", Vector3(-0.1f, 0.02f, 0.0f));
    // The second plant is made from the same item as the first, so only the saved death flag can
    // tell the two apart after loading.
    GrabItem* deadPlant = persist_kit::AddPlaced(tank, "plant_echinodorus", Vector3(0.0f, 0.02f, 0.05f));
    deadPlant->GetComponent<PlantManager>()->DirectKillPlant();

    // The fish are added in species order, one of species 0 and two of species 1. The per-fish
    // lists follow the same order: warm, starved, healthy.
    SchoolChild* warm = persist_kit::AddFish(tank, 0);
    // 12.5 and 7.25 are exact in binary floating point, so they pass through the text without
    // rounding and can be compared for equality.
    warm->SetHungerLvl(12.5f);
    warm->transform()->SetLocalPosition(Vector3(0.05f, 0.1f, 0.0f));
    SchoolChild* starved = persist_kit::AddFish(tank, 1);
    starved->SetHungerLvl(0.0f);
    starved->CatchFish().SetDieReason("HungerDieReason");
    starved->CatchFish().KillFishInAquarium("HungerDieReason");
    starved->transform()->SetLocalPosition(Vector3(-0.05f, 0.15f, 0.02f));
    SchoolChild* healthy = persist_kit::AddFish(tank, 1);
    healthy->SetHungerLvl(7.25f);
    // Goes through the module's own JSON reader, which sets level, total and next increase time
    // together instead of earning them over many life steps.
    healthy->SatisfactionModule().FromJson(R"({"CurrentLevel":2,"TotalSatisfaction":12.5,"NextSatisfactionIncreaseTime":0.5})");
    healthy->transform()->SetLocalPosition(Vector3(0.0f, 0.12f, -0.03f));
    // The player's name for the fish, not its species' name, is what the save keeps.
    healthy->GetComponent<game::InspectItem>()->SetHaveNewCustomName("Bubbles");

    // The destroyed fish leaves its slot in the list empty instead of shortening the list, so the
    // save can write one flag per slot: true for slot 0, false for slot 1.
    engine::Destroy(tank.DeadFishListForLoad()[1].get());
    engine::GameObject* ground = tank.GetNewGround();
    ground->transform()->SetLocalPosition(Vector3(0, 0.03f, 0));
    auto* soil = ground->GetComponent<engine::MeshRenderer>();
    // The material is assigned before the tiling, because material() works on whatever the
    // renderer holds at that time. The tiling differs in x and y, so swapped axes would show up in
    // the saved 2.0 and 3.0.
    soil->SetSharedMaterial(persist_kit::SoilMaterials()[1]);
    soil->material()->SetMainTextureScale(engine::Vector2(2.0f, 3.0f));

    // One life step (of no time): the goldfish starts its countdown, the starved guppy keeps its reason.
    engine::Runtime::Get().Tick(0.0f);
    // Puts the guard's counter right at the threshold, so that the next save is accepted. With the
    // time scale at zero, running frames would not get it there.
    t.room.saves->_timeFromLastSave = DesignerSaveManager::MinSaveThreshold;
    return t;
}

// A missing member is reported as a failure and still returned as null, so the caller has to test
// the pointer before using it.
const engine::JsonValue* Member(const engine::JsonValue& object, const char* name) {
    const engine::JsonValue* v = object.Find(name);
    EXPECT_NE(v, nullptr) << name;
    return v;
}

// Runs in three stages: save a full tank and check the text, load that text into a new room and
// check the objects, then save again and compare the records. The first stage pins the format, and
// the other two show that no value is lost on the way.
TEST(SaveRoundTrip, FullTankKeepsItsShapeAndEveryValue) {
    Freeze();
    FullTank a = BuildFullTank();
    // Capturing starts after the tank is built, so the error count at the end covers the saving
    // and loading only.
    LogCapture log;
    a.room.saves->SaveGameValues();
    const std::string document = PlayerPrefs::GetString("TestDesignerSave");

    // ---- the document's shape ----
    engine::JsonValue root;
    ASSERT_TRUE(engine::JsonValue::Parse(document, root));
    // The names come in document order, so this also pins that the tank list is written before the
    // save time.
    EXPECT_EQ(root.Names(), (std::vector<std::string>{"aquariumsDatas", "saveTimeJson"}));
    const engine::JsonValue* tanks = Member(root, "aquariumsDatas");
    ASSERT_TRUE(tanks && tanks->IsArray());
    ASSERT_EQ(tanks->Size(), 1u) << "the base tank is never saved";
    const engine::JsonValue& record = tanks->Elements()[0];
    EXPECT_EQ(record.Names(), std::vector<std::string>(std::begin(RecordKeys), std::end(RecordKeys)));
    // Both time stamps are strings that themselves hold a quoted JSON string, hence the escaped
    // quotes. They differ in one detail that has to stay: the document's hour is unpadded (T9),
    // the record's is padded (T09).
    EXPECT_NE(document.find(R"("saveTimeJson":"\"2025-03-07T9:05:03.042Z\""})"), std::string::npos) << document;
    EXPECT_NE(document.find(R"({"saveTime":"\"2025-03-07T09:05:03.042Z\"","aquariumTypeNumber":2,"isEnabled":true,)"),
              std::string::npos);
    // Of the three fish only the one in warm water has a countdown, 1800. The other two, the dead
    // one included, hold the largest float, which stands for no planned death.
    EXPECT_NE(document.find(R"("plannedFishDeathData":[1800.0,3.4028235e+38,3.4028235e+38],)"), std::string::npos);
    // The index is the species number and the value a count: one fish of species 0, two of species
    // 1, none of species 2. It is the one fish list here that is not per fish.
    EXPECT_NE(document.find(R"("fishInAquariumList":[1,2,0],)"), std::string::npos);
    EXPECT_NE(document.find(R"("fishHunger":[12.5,0.0,7.25],"aquariumTemperature":26.0,)"), std::string::npos);
    EXPECT_NE(document.find(R"("deadFishReasonToLocalizeList":["TemperatureDieReason","HungerDieReason",""],)"),
              std::string::npos);
    // One flag per decorative dead fish: slot 0 is still there, slot 1 was destroyed during the
    // setup.
    EXPECT_NE(document.find(R"("isDeadFishEnabledList":[true,false],)"), std::string::npos);
    EXPECT_NE(document.find(R"("aquariumWaterType":"S",)"), std::string::npos);
    EXPECT_NE(document.find(R"("isAquariumBlackwater":true,)"), std::string::npos);
    EXPECT_NE(document.find(R"("isFishDeadList":[false,true,false],"wallBackgrounds":[]})"), std::string::npos);
    EXPECT_NE(document.find(R"(,"Bubbles"],)"), std::string::npos) << "the renamed fish's name is saved";
    EXPECT_NE(document.find(R"("numberOfGroundMaterial":1,"groundXTilling":2.0,"groundYTilling":3.0,)"),
              std::string::npos);
    EXPECT_NE(document.find(R"("decorationIDList":[32,)"), std::string::npos) << "the sponge filter is save id 32";
    // The list has one entry per placed object, not per heater. Only index 1 is a heater, so the
    // others write 0, and the dirt and plant death lists below are filled up with false in the
    // same way.
    EXPECT_NE(document.find(R"("heaterTemperatureList":[0,26,0,0,0],)"), std::string::npos);
    EXPECT_NE(document.find(R"("itemIsDirtyList":[true,false,false,false,false],)"), std::string::npos);
    EXPECT_NE(document.find(R"("isPlantDeadList":[false,false,false,false,true],)"), std::string::npos);
    EXPECT_NE(document.find(R"(\"CurrentLevel\":2)"), std::string::npos) << "satisfaction text is an escaped string";

    // Reads the text into the typed data and writes the first record out again. This gives a
    // baseline in the serializer's own form for the comparison at the end, taken before the old
    // room is gone.
    SavedDesignerData saved;
    ASSERT_TRUE(engine::FromJson(document, saved));
    const std::string savedRecord = engine::ToJson(saved.aquariumsDatas.at(0));

    // ---- a fresh room ----
    engine::Runtime::Get().Reset();
    Freeze();
    PlayerPrefs::SetString("TestDesignerSave", document);
    persist_kit::Room room = persist_kit::BuildRoom();
    // The same order as in a real start of this room: a base tank joins the roster, the base list
    // is taken, then the save is loaded. Loading removes that base tank from the roster, leaving
    // only the restored one.
    TankController* base = persist_kit::AddTank(room, 0);
    room.saves->GetBaseAquariumList();
    room.saves->LoadGameValues();
    EXPECT_EQ(LoadingProgress::EndCount(), 0) << "tanks are restored one frame after they are created";
    // This frame fills the created tank from its record, which is why the end count goes from 0 to
    // 1 only now.
    engine::Runtime::Get().Tick(0.0f);
    EXPECT_EQ(LoadingProgress::EndCount(), 1);
    EXPECT_EQ(LoadingProgress::LastReported(), 1.0f);
    // Another frame runs before the checks, so the restored values also have to outlast an
    // ordinary update.
    engine::Runtime::Get().Tick(0.0f);

    ASSERT_EQ(room.roster->GetAquariumList().size(), 1u) << "the base tank left the roster";
    EXPECT_NE(room.roster->GetAquariumList()[0].get(), base->gameObject());
    TankController* tank = DesignerBenchEMpty::DesignerAquariumScript.get();
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->gameObject(), room.roster->GetAquariumList()[0].get());

    // Fish: in species order, each with its hunger, countdown, death and level.
    std::vector<SchoolChild*> fish = tank->GetSchoolController()->Fish();
    // Stops here on a wrong count, since the checks below index the list directly.
    ASSERT_EQ(fish.size(), 3u);
    EXPECT_EQ(fish[0]->fishID, 0);
    EXPECT_EQ(fish[0]->FishHungerLvl, 12.5f);
    // The countdown comes back as exactly 1800 because the load happens at the same frozen moment
    // as the save, so no time away has to be taken off it.
    EXPECT_EQ(fish[0]->CatchFish().TimeToDie, 1800.0f);
    EXPECT_EQ(fish[0]->transform()->localPosition(), Vector3(0.05f, 0.1f, 0.0f));
    EXPECT_TRUE(fish[1]->CatchFish().IsFishDead);
    EXPECT_EQ(fish[1]->CatchFish().DieReasonToLocalize, "HungerDieReason");
    // Death must come back as more than a flag: the restored object also carries the tag of a dead
    // fish.
    EXPECT_EQ(fish[1]->gameObject()->tag(), "DeadFish");
    EXPECT_FALSE(fish[2]->CatchFish().IsFishDead);
    EXPECT_EQ(fish[2]->CatchFish().TimeToDie, FLT_MAX);
    EXPECT_EQ(fish[2]->SatisfactionModule().Level(), 2);
    EXPECT_EQ(fish[2]->SatisfactionModule().GetTotalSatisfaction(), 12.5f);
    EXPECT_EQ(fish[2]->GetComponent<game::InspectItem>()->GetFishCustomName(), "Bubbles");
    EXPECT_EQ(fish[0]->GetComponent<game::InspectItem>()->GetFishCustomName(), "") << "a species' name is no own name";
    EXPECT_EQ(tank->FishInAquariumList(), (std::vector<int32_t>{1, 2, 0}));

    // Tank and placed objects.
    EXPECT_EQ(tank->GetAquariumWaterType(), "S");
    EXPECT_TRUE(tank->IsAquariumBlackwater());
    EXPECT_EQ(tank->CurrentTemperature(), 26.0f);
    EXPECT_FALSE(tank->DeadFishListForLoad()[1]) << "the removed decorative fish stays removed";
    EXPECT_TRUE(tank->DeadFishListForLoad()[0]);
    const IsAquariumEmpty& contents = *tank->IsAquariumEmpty();
    ASSERT_EQ(contents.decorationsList.size(), 5u);
    // Restored objects are looked up by item id, so these checks do not depend on their order in
    // the list.
    auto* filter = contents.decorationsList[IndexOf(contents, "filter_sponge")]->GetComponent<GrabItem>();
    EXPECT_TRUE(filter->isItemDirty);
    for (const auto& placed : contents.decorationsList) {
        const GrabItem* grab = placed->GetComponent<GrabItem>();
        // The condition groups as (plant or wall item) ? 21 : 18. Both plants therefore belong on
        // layer 21, and the rock, which is neither, on 18. The mask check then makes sure that the
        // layer in use is one the placed-object mask covers.
        EXPECT_EQ(placed->layer(), grab->isPlantObject || grab->isPlaceableOnWall ? 21 : 18) << placed->name();
        EXPECT_NE(game::ItemLayers::PlacedObjectMask() & engine::LayerMask::Bit(placed->layer()), 0u)
            << "tappable like a placed object";
    }
    // The flag alone is not enough: a filter loaded as dirty must also wear the dirty material,
    // just as one that got dirty during play.
    EXPECT_EQ(filter->GetComponent<engine::MeshRenderer>()->sharedMaterial(), persist_kit::DirtyFilterMaterial());
    auto* heater = contents.decorationsList[IndexOf(contents, "heater")]->GetComponent<HeaterManager>();
    EXPECT_EQ(heater->currentHeaterTemperature, 26);
    ASSERT_EQ(contents.GetPlants().size(), 2u);
    // The growing plant was placed before the dead one, and the plants come back in that order, so
    // index 0 is alive and index 1 is dead.
    EXPECT_FALSE(contents.GetPlants()[0]->IsPlantDead);
    EXPECT_TRUE(contents.GetPlants()[0]->canGrow);
    EXPECT_TRUE(contents.GetPlants()[1]->IsPlantDead);
    auto* soil = tank->GetNewGround()->GetComponent<engine::MeshRenderer>();
    // The saved number 1 leads back to the second soil. Texture and tiling are compared instead of
    // the material object, as the tiling belongs to this tank's ground.
    EXPECT_EQ(soil->sharedMaterial()->mainTexture(), persist_kit::SoilMaterials()[1]->mainTexture());
    EXPECT_EQ(soil->sharedMaterial()->mainTextureScale(), engine::Vector2(2.0f, 3.0f));

    // Saved again, the tank writes the very same record.
    room.saves->_timeFromLastSave = DesignerSaveManager::MinSaveThreshold;
    room.saves->SaveGameValues();
    SavedDesignerData again;
    ASSERT_TRUE(engine::FromJson(PlayerPrefs::GetString("TestDesignerSave"), again));
    ASSERT_EQ(again.aquariumsDatas.size(), 1u);
    // Full equality, time stamp included, is possible only because both saves happen at the same
    // fixed moment. A value that loading drops or alters shows up here even if no check above
    // looks at it.
    EXPECT_EQ(engine::ToJson(again.aquariumsDatas[0]), savedRecord);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(SaveGuard, TwoSavesWithinASecondGiveOneSaveAndTheWarning) {
    Freeze();
    FullTank a = BuildFullTank();
    // This save is accepted because the setup left the counter at the threshold. It sets the
    // counter back to zero, and with time standing still the next request comes too early.
    a.room.saves->SaveGameValues();
    const std::string first = PlayerPrefs::GetString("TestDesignerSave");
    ASSERT_FALSE(first.empty());

    a.tank->SetCurrentTemperature(20.0f);  // a change the refused save would have written
    LogCapture log;
    a.room.saves->SaveGameValues();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Skipping save request (last save less than 1 seconds ago)"));
    // The stored text must be unchanged to the last character, so the temperature of 20 has not
    // reached it.
    EXPECT_EQ(PlayerPrefs::GetString("TestDesignerSave"), first);
}

TEST(SaveGuard, PeriodicPauseAndQuitSaves) {
    // Only the date clock is fixed here. Game time has to run, because the guard's counter and the
    // periodic save are driven by the frames below.
    engine::Clock::SetFixed(SaveMoment());
    persist_kit::Room room = persist_kit::BuildRoom();
    room.saves->GetBaseAquariumList();
    room.factory->BuyNewAquariumFromShop(1);
    engine::HeadlessRunner run(0.5f);

    // Within the first second every request is refused.
    room.saves->SaveGameValues();
    EXPECT_FALSE(PlayerPrefs::HasKey("TestDesignerSave"));

    // With steps of 0.5 s, 59 frames give 29.5 s and one more gives 30 s, so the periodic save is
    // pinned to a single frame.
    run.RunFrames(59);  // 29.5 s
    EXPECT_FALSE(PlayerPrefs::HasKey("TestDesignerSave"));
    run.RunFrames(1);  // 30 s: the periodic save
    ASSERT_TRUE(PlayerPrefs::HasKey("TestDesignerSave"));
    // A periodic save restarts the counter like a requested one, so the pause save below needs a
    // new second of its own.
    EXPECT_EQ(room.saves->_timeFromLastSave, 0.0f);

    PlayerPrefs::DeleteKey("TestDesignerSave");
    // Two frames make 1.0 s, just enough for the guard to accept the save on pause. The key was
    // deleted first, so finding it again proves a new write.
    run.RunFrames(2);
    engine::Runtime::Get().NotifyPause(true);
    EXPECT_TRUE(PlayerPrefs::HasKey("TestDesignerSave"));

    PlayerPrefs::DeleteKey("TestDesignerSave");
    engine::Runtime::Get().NotifyPause(false);
    // The save on pause restarted the counter, so these two frames are needed for the save on
    // quit. They also give a late save after the return a chance to show up.
    run.RunFrames(2);
    EXPECT_FALSE(PlayerPrefs::HasKey("TestDesignerSave")) << "coming back from the background saves nothing";
    engine::Runtime::Get().NotifyQuit();
    EXPECT_TRUE(PlayerPrefs::HasKey("TestDesignerSave"));
}

TEST(SaveGuard, MissingRosterOrBaseListSavesNothing) {
    engine::Clock::SetFixed(SaveMoment());
    persist_kit::Room room = persist_kit::BuildRoom();
    // Well above the one-second threshold, so the guard lets the request through and the refusal
    // can come only from the base list, which was never taken in this room.
    room.saves->_timeFromLastSave = 5.0f;
    LogCapture log;
    room.saves->SaveGameValues();
    EXPECT_TRUE(log.Has(LogLevel::Info, "base aquarium list null"));
    EXPECT_FALSE(PlayerPrefs::HasKey("TestDesignerSave"));
}

TEST(SaveGuard, ZeroTankDocumentEndsTheLoadingAtOnce) {
    engine::Clock::SetFixed(SaveMoment());
    PlayerPrefs::SetString("TestDesignerSave", R"({"aquariumsDatas":[],"saveTimeJson":"\"2025-03-07T9:05:03.042Z\""})");
    persist_kit::Room room = persist_kit::BuildRoom();
    persist_kit::AddTank(room, 0);
    room.saves->GetBaseAquariumList();
    room.saves->LoadGameValues();
    // No frame has run since the load: with no tank to restore there is nothing to wait for. The
    // end still has to be reported once with full progress, or whoever waits for the loading would
    // wait on.
    EXPECT_EQ(LoadingProgress::EndCount(), 1);
    EXPECT_EQ(LoadingProgress::LastReported(), 1.0f);
    // The base tank leaves the roster even though the document brings no tank to take its place.
    EXPECT_TRUE(room.roster->GetAquariumList().empty());
}

// The soil's collider holder gets the restored material at its own tiling, multiplied by the
// material's own texture scale when the tank allows it; the soil body keeps the saved tiling.
TEST(SaveLoad, SoilColliderHolderGetsTheSoilMaterialAtItsOwnTiling) {
    struct Case {
        bool multiply;
        engine::Vector2 expected;
    };
    const engine::MaterialPtr& gravel = persist_kit::SoilMaterials()[1];
    // The kit's materials are shared by the whole process and outlive a runtime reset, so the
    // scale is remembered here and put back after the loop. Otherwise later cases would see the
    // changed gravel.
    const engine::Vector2 ownScale = gravel->mainTextureScale();
    gravel->SetMainTextureScale(engine::Vector2(2.0f, 2.0f));
    // The holder's own tiling is 3 by 1. Without the multiplier it stays so; with it, the gravel's
    // scale of 2 by 2 gives 3 * 2 = 6 and 1 * 2 = 2.
    for (const Case& c : {Case{false, {3.0f, 1.0f}}, Case{true, {6.0f, 2.0f}}}) {
        SCOPED_TRACE(c.multiply ? "with the multiplier" : "without the multiplier");
        // Each round starts from an empty scene, so the second room does not meet the first one's
        // managers and tank.
        engine::Runtime::Get().Reset();
        engine::Clock::SetFixed(SaveMoment());
        persist_kit::Room room = persist_kit::BuildRoom();
        TankController* tank = persist_kit::AddTank(room, 0);
        engine::GameObject* holder = engine::GameObject::Create("Soil collider holder", tank->transform());
        auto* holderRenderer = holder->AddComponent<engine::MeshRenderer>(persist_kit::SoilMaterials()[0]);
        PutSoil& soil = *tank->GetPutSoil();
        // The holder and its settings must be in place before the load, which reads them while it
        // applies the soil.
        soil.newGroundColliderHolderRenderer = holderRenderer;
        soil.XColliderTilling = 3.0f;
        soil.YColliderTilling = 1.0f;
        soil.allowUseMaterialTillingMultiplie = c.multiply;

        AquariumData d;
        d.isEnabled = true;
        d.aquariumWaterType = "F";
        d.numberOfGroundMaterial = 1;
        d.groundXTilling = 4.0f;
        d.groundYTilling = 5.0f;
        // Restores straight from the record, without a stored document or the save manager. The
        // tank has already run its first frame in AddTank, so the result can be checked at once.
        game::TankSaver::LoadAquarium(*tank, d, SaveMoment());

        EXPECT_EQ(holderRenderer->sharedMaterial()->mainTexture(), gravel->mainTexture());
        EXPECT_EQ(holderRenderer->sharedMaterial()->mainTextureScale(), c.expected);
        auto* ground = tank->GetNewGround()->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(ground->sharedMaterial()->mainTexture(), gravel->mainTexture());
        // The body keeps the saved 4 by 5 in both rounds: neither the holder's tiling nor the
        // multiplier may leak into it.
        EXPECT_EQ(ground->sharedMaterial()->mainTextureScale(), engine::Vector2(4.0f, 5.0f));
    }
    gravel->SetMainTextureScale(ownScale);
}

TEST(SaveLoad, ThreeRecordsGiveThreeTanksAtTheirPlacesAndTheLastIsCurrent) {
    engine::Clock::SetFixed(SaveMoment());
    SavedDesignerData doc;
    doc.saveTimeJson = "\"2025-03-07T9:05:03.042Z\"";
    // The records differ in type (0, 1, 2), in x position (0, 1, 2) and in turn (0, 90, 180
    // degrees), so a mixed-up order or a record used twice is noticed.
    for (int i = 0; i < 3; ++i) {
        AquariumData d;
        d.aquariumTypeNumber = i;
        d.isEnabled = true;
        d.aquariumPosition = Vector3(static_cast<float>(i), 0.8f, 1.5f);
        d.aquariumRotation = engine::Quaternion::Euler(0, 90.0f * static_cast<float>(i), 0);
        d.aquariumWaterType = "F";
        d.aquariumTemperature = 20;
        doc.aquariumsDatas.push_back(d);
    }
    PlayerPrefs::SetString("TestDesignerSave", engine::ToJson(doc));
    persist_kit::Room room = persist_kit::BuildRoom();
    // The roster is empty at this point, so the base list is taken without any tank in it, and the
    // three loaded tanks are all the roster will hold.
    room.saves->GetBaseAquariumList();
    room.saves->LoadGameValues();
    // One frame is enough for all three tanks: the restoring is not spread over a frame per tank.
    engine::Runtime::Get().Tick(0.0f);

    const auto& list = room.roster->GetAquariumList();
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto* tank = list[static_cast<size_t>(i)]->GetComponent<TankController>();
        EXPECT_EQ(tank->AquariumSO()->aquariumId, i);
        EXPECT_EQ(tank->transform()->position(), Vector3(static_cast<float>(i), 0.8f, 1.5f));
    }
    // Each loaded tank takes over the bench reference from the one before it, so the last record,
    // index 2, ends up as the current tank.
    EXPECT_EQ(DesignerBenchEMpty::DesignerAquarium.get(), list[2].get());
    EXPECT_EQ(LoadingProgress::EndCount(), 3) << "every tank ends its own catch-up";
}

}  // namespace
}  // namespace game

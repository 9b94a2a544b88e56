// The HUD's tool bar: which tools show, choosing and putting away, the salt question naming the
// fish that would die, the one-shot tools, and the pictures folder the camera writes into.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/storage/UserFolders.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/PutSoil.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/FishScriptable.h"
#include "game/data/GameData.h"
#include "game/data/ItemInstance.h"
#include "game/interaction/ListOfItemBought.h"
#include "game/interaction/TankPhoto.h"
#include "game/localization/LocalizedTexts.h"
#include "game/persistence/PlayerNotices.h"
#include "game/scenes/PopupBuilder.h"
#include "game/scenes/SoilLooks.h"
#include "game/screens/SimplePopup.h"
#include "game/screens/ToolBar.h"
#include "game/screens/UIManager.h"
#include "game/session/PrefKeys.h"
#include "game/session/TapActions.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/game/scenes/SceneTestKit.h"

namespace {

using engine::GameObject;
using game::HandTool;
using game::ToolAction;

// Sets up one tank, the question box and a bar with a button for each hand tool. No tool is owned
// at the start, so each test gives itself what it needs through Own.
class ToolBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenetest::RegisterContent();
        GameObject::Create("Managers")->AddComponent<game::AquariumEditorManager>()->groundMaterialList = game::SoilLooks::All();
        tank = scenetest::MakeTank(1);
        // The bar is never handed the tank. These static fields tell the tools which tank is the
        // current one.
        game::DesignerBenchEMpty::DesignerAquarium = tank->gameObject();
        game::DesignerBenchEMpty::DesignerAquariumScript = tank;
        popup = game::PopupBuilder::BuildSimplePopup();
        // The salt question is asked through the UIManager, so the box has to be hung there for
        // the tests to see it open.
        GameObject::Create("UIManager")->AddComponent<game::UIManager>()->simplePopup = popup;

        engine::BuildScope build;
        GameObject* go = GameObject::Create("Tools");
        go->AddComponent<game::ListOfItemBought>();
        bar = go->AddComponent<game::ToolBar>();
        barPlate = GameObject::Create("Bar", go->transform());
        bar->bar = barPlate;
        // Buttons are added in the order of HandTools::All(), and Button() below finds them by the
        // tool's enum value. The two orders must agree, or a test would press the wrong button.
        for (const game::HandToolInfo& info : game::HandTools::All()) {
            game::ToolBar::ToolButton b;
            b.tool = info.tool;
            b.button = engine::UiFactory::CreateButton(std::string(info.registryName), barPlate->transform(), "");
            b.highlight = GameObject::Create("Highlight", b.button->transform());
            bar->buttons.push_back(b);
        }
        // The bar keeps a pointer to the fixture's slot. It puts the held tool's item there and
        // also reacts when somebody else empties it.
        bar->currentTool = &slot;
        bar->soilPicker = GameObject::Create("SoilPicker", go->transform());
        bar->soilPicker->SetActive(false);
        runner.RunFrames(1);
    }
    // The bar listens to the slot below: it goes first.
    void TearDown() override { engine::DestroyImmediate(bar->gameObject()); }
    // Uses the enum value as the index into the buttons, without a range check of its own.
    game::ToolBar::ToolButton& Button(HandTool tool) { return bar->buttons[static_cast<size_t>(tool)]; }
    // Takes the registry names, such as "Soil bag", not the enum values. Tools are given one after
    // another, and the bar reacts to each without a frame being run.
    void Own(std::initializer_list<const char*> names) {
        for (const char* n : names) game::ListOfItemBought::GiveTool(n);
    }
    // Adds one fish by raising the school's wanted amount to one above its present count, then
    // runs a frame in which the school creates it. Fish are added one at a time because the school
    // holds a single species number for the next fish. The new one is the last in the list.
    game::SchoolChild* AddFish(const char* itemId) {
        game::SchoolController* school = tank->GetSchoolController();
        const game::FishScriptable* species = game::GameData::Shared().FindFishByItem(game::GameData::Shared().FindItem(itemId));
        school->addFishID = species->idNumber;
        school->_childAmount = school->FishCount() + 1;
        runner.RunFrames(1);
        return school->Fish().back();
    }

    engine::HeadlessRunner runner{scenetest::Frame};
    game::TankController* tank = nullptr;
    game::SimplePopup* popup = nullptr;
    game::ToolBar* bar = nullptr;
    GameObject* barPlate = nullptr;
    game::ItemInstance slot{"CurrentTool"};
};

// The camera is given first, yet the sponge stands above it, so the order comes from the tool list
// and not from the order of getting them.
TEST_F(ToolBarTest, ShowsOnlyTheOwnedToolsInTheirOrder) {
    EXPECT_FALSE(barPlate->activeSelf()) << "no tool, no bar";
    Own({"Camera", "Sponge"});
    EXPECT_TRUE(barPlate->activeSelf());
    EXPECT_TRUE(Button(HandTool::Sponge).button->gameObject()->activeSelf());
    EXPECT_TRUE(Button(HandTool::Camera).button->gameObject()->activeSelf());
    EXPECT_FALSE(Button(HandTool::Scraper).button->gameObject()->activeSelf());
    // Laid out without gaps: the camera takes the second place.
    auto* first = Button(HandTool::Sponge).button->GetComponent<engine::RectTransform>();
    auto* second = Button(HandTool::Camera).button->GetComponent<engine::RectTransform>();
    // The upper button has the larger y. The difference is one spacing, so tools that are not
    // owned take up no room.
    EXPECT_FLOAT_EQ(first->anchoredPosition().y - second->anchoredPosition().y, bar->buttonSpacing);
}

// Each case is a full round: the first press takes the tool and the second puts it away. Action,
// highlight, slot and soil picker must change together both times, and the next case starts with
// empty hands.
TEST_F(ToolBarTest, ChoosingAToolAgainOrTheSecondaryButtonPutsItAway) {
    Own({"Sponge", "Scraper", "Soil bag"});
    struct Case {
        HandTool tool;
        ToolAction action;
    };
    for (const Case c : {Case{HandTool::Sponge, ToolAction::CleanGlass}, Case{HandTool::Scraper, ToolAction::TakeOffBackground},
                         Case{HandTool::SoilBag, ToolAction::PutSoil}}) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        Button(c.tool).button->Press();
        EXPECT_EQ(game::CurrentToolAction::current, c.action);
        EXPECT_EQ(bar->Chosen(), c.tool);
        EXPECT_TRUE(Button(c.tool).highlight->activeSelf());
        // This is an assertion that stops the test because the next line dereferences the
        // instance.
        ASSERT_NE(slot.Instance(), nullptr) << "the held tool's item is in the slot (its icon shows)";
        EXPECT_EQ(game::HandTools::Of(*slot.Instance()), c.tool);
        // The picker opens for the soil bag alone, so the sponge and the scraper double as the
        // cases where it must stay closed.
        EXPECT_EQ(bar->soilPicker->activeSelf(), c.tool == HandTool::SoilBag);
        Button(c.tool).button->Press();
        EXPECT_EQ(game::CurrentToolAction::current, ToolAction::Empty);
        EXPECT_FALSE(bar->Chosen());
        EXPECT_FALSE(Button(c.tool).highlight->activeSelf());
        EXPECT_EQ(slot.Instance(), nullptr);
        EXPECT_FALSE(bar->soilPicker->activeSelf());
    }
    // Another tool takes over; emptying the slot (the secondary button) puts it away.
    bar->Choose(HandTool::Sponge);
    // Chosen while the sponge is still held. The bar has to drop the sponge's highlight by itself,
    // with no press in between to put it away.
    bar->Choose(HandTool::Scraper);
    EXPECT_EQ(game::CurrentToolAction::current, ToolAction::TakeOffBackground);
    EXPECT_FALSE(Button(HandTool::Sponge).highlight->activeSelf());
    // The slot is emptied from outside, without a call to the bar. The bar must notice the change
    // and reset the action too, or the player would go on scraping with an empty hand.
    slot.SetInstance(nullptr);
    EXPECT_EQ(game::CurrentToolAction::current, ToolAction::Empty);
    EXPECT_FALSE(bar->Chosen());
    // A tool not owned is not chosen.
    bar->Choose(HandTool::Camera);
    EXPECT_FALSE(bar->Chosen());
}

// Of the five fish, three would die: two guppies and the goldfish. The clownfish already lives in
// salt water and the tetra is dead, so neither is named.
TEST_F(ToolBarTest, TheSaltQuestionNamesTheLivingFreshWaterFishAndSaltingFreesTheTapsAfterwards) {
    Own({"Salt"});
    AddFish("fish_guppy");
    AddFish("fish_guppy");
    game::SchoolChild* named = AddFish("fish_goldfish");
    AddFish("fish_clownfish");  // salt water: safe
    game::SchoolChild* dead = AddFish("fish_neon_tetra");
    // Marked dead by hand after the last fish was added, so no frame runs between this and the
    // check of the names.
    dead->CatchFish().IsFishDead = true;
    // A fish with a name of its own is listed by that name instead of its species.
    named->gameObject()->GetComponent<game::InspectItem>()->SetHaveNewCustomName("Bubbles");
    const std::string guppy = game::LocalizedTexts::Get(game::GameData::Shared().FindItem("fish_guppy")->Name());

    // The list keeps one entry per fish, so the guppy is in it twice. Joining equal names is left
    // to the text of the question.
    EXPECT_EQ(game::ToolBar::FishThatWouldDie(tank), (std::vector<std::string>{guppy, guppy, "Bubbles"}));
    bar->Choose(HandTool::Salt);
    ASSERT_TRUE(popup->IsShown());
    const std::string text = popup->descField->text();
    // The two guppies become one entry with a multiplication sign and 2. The bytes are that sign
    // in UTF-8. The literal is split before the 2 because a hex escape would otherwise take the
    // digit as part of itself.
    EXPECT_EQ(text, game::PlayerNotices::Text("ToolSaltFishWillDie", {guppy + " \xC3\x97" "2, Bubbles"}));

    // Yes: the water turns salt, the fresh-water fish's countdowns start for the bad water, the taps
    // come back.
    popup->OnConfirm();
    // The letter is S for salt water and F for fresh. It has changed when OnConfirm returns, and
    // the fish is already dying before another frame runs.
    EXPECT_EQ(tank->GetAquariumWaterType(), "S");
    EXPECT_TRUE(named->IsDying());
    EXPECT_EQ(named->CatchFish().DieReasonToLocalize, "BadWaterDieReason");
    runner.RunFrames(2);
    EXPECT_TRUE(game::TapActions::canMakeOhterActions) << "no animation here: the end event is raised at once";
    EXPECT_FALSE(bar->Chosen());
    // The tank is salt by now, so there is nothing left to ask and the box has to stay closed.
    bar->Choose(HandTool::Salt);
    EXPECT_FALSE(popup->IsShown()) << "a salt tank is not asked again";
}

// The guppy is the same fish that the question would name with tracking on. With tracking off the
// list is empty, but the question is still asked, with the text that says no fish is harmed.
TEST_F(ToolBarTest, WithFishDeathOffNoFishIsNamedAndCancelLeavesTheWaterFresh) {
    Own({"Salt"});
    AddFish("fish_guppy");
    engine::PlayerPrefs::SetInt(game::PrefKeys::FishParametersTracked, 0);
    EXPECT_TRUE(game::ToolBar::FishThatWouldDie(tank).empty());
    bar->Choose(HandTool::Salt);
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->descField->text(), game::PlayerNotices::Text("ToolSaltNoFishHarmed"));
    // Cancelling must put the salt away as well as leave the water alone, or the tool would stay
    // chosen without a question on screen.
    popup->OnCancel();
    EXPECT_EQ(tank->GetAquariumWaterType(), "F");
    EXPECT_FALSE(bar->Chosen());
}

// Both tools are used up by one use and put themselves away. No frame is run here, so the effects
// have to be there when the calls return.
TEST_F(ToolBarTest, TheSoilChoicePoursThatMaterialAndTheBlackwaterBottleTreatsTheTankOnce) {
    Own({"Soil bag", "Blackwater"});
    bar->Choose(HandTool::SoilBag);
    // The number is a zero-based place in the ground material list, so 2 pours the third material.
    bar->ChooseSoil(2);
    auto* soil = tank->GetPutSoil()->newGround->GetComponent<engine::MeshRenderer>();
    // Compares the textures and not the materials, so the check also holds if the renderer has its
    // own copy of the material.
    EXPECT_EQ(soil->sharedMaterial()->mainTexture(), game::SoilLooks::All()[2]->mainTexture());
    EXPECT_FALSE(bar->Chosen()) << "put away once poured";
    EXPECT_FALSE(bar->soilPicker->activeSelf());

    engine::LogCapture log;
    bar->Choose(HandTool::Blackwater);
    EXPECT_TRUE(tank->IsAquariumBlackwater());
    EXPECT_FALSE(bar->Chosen());
    // A second bottle on a treated tank changes nothing and leaves a notice. It is looked for at
    // the back of the list because earlier notices may still be waiting.
    bar->Choose(HandTool::Blackwater);
    EXPECT_EQ(game::PlayerNotices::Pending().back(), game::PlayerNotices::Text("ToolBlackwaterAlready"));
}

// A headless run draws no picture, so the photo has to fail. The failure must end the taking, put
// the camera away and tell the player the reason, instead of waiting for a frame that never comes.
TEST_F(ToolBarTest, TheCameraWithoutADrawnFrameSaysWhyAndIsPutAway) {
    Own({"Camera"});
    auto* photo = GameObject::Create("TankPhoto")->AddComponent<game::TankPhoto>();
    bar->tankPhoto = photo;
    bar->Choose(HandTool::Camera);
    runner.RunFrames(3);
    EXPECT_FALSE(photo->IsTaking());
    EXPECT_FALSE(bar->Chosen());
    // Checked first because back() on an empty list is undefined.
    ASSERT_FALSE(game::PlayerNotices::Pending().empty());
    EXPECT_EQ(game::PlayerNotices::Pending().back(), game::PlayerNotices::Text("PhotoFailed", {"nothing is drawn in this run"}));
}

// Finds the pictures entry in the text of the user-dirs file and puts the home folder, given as
// the second argument, in place of $HOME.
TEST(UserFolders, PicturesFolderFromTheDesktopsUserDirsFile) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Comment lines and other keys are passed over. An absolute path such as /data/photos comes
    // back unchanged. A relative path, a file without the pictures key and an empty file give an
    // empty string, which the caller can take as no folder found.
    const Case cases[] = {
        {"# a comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Obrazy\"\n", "/home/ola/Obrazy"},
        {"XDG_PICTURES_DIR=\"/data/photos\"\n", "/data/photos"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ola"},
        {"XDG_PICTURES_DIR=\"relative/dir\"\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::UserFolders::PicturesFromUserDirs(c.text, "/home/ola"), c.expected) << c.text;
}

}  // namespace

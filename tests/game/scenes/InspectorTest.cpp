// The inspector on real tank contents: opening and closing by taps, the outline, the shown price,
// the option panels, edit and revive, selling, reviving, renaming, the heater slider and the
// heater switching itself on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/EnableInspectorAction.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/InspectItem.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/economy/EarndMoneyAnimation.h"
#include "game/economy/Gems.h"
#include "game/economy/Money.h"
#include "game/economy/ReviveObject.h"
#include "game/economy/SellObject.h"
#include "game/economy/ShowSellItemMoney.h"
#include "game/interaction/GUIItemInspector.h"
#include "game/interaction/FishStatisticAmount.h"
#include "game/interaction/FishStatisticHunger.h"
#include "game/interaction/FishStatisticTemperature.h"
#include "game/interaction/SetWaterTypeInspect.h"
#include "game/interaction/GameplaySystems.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/interaction/MakeInspectorRaycast.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"
#include "game/interaction/ShowItemPrice.h"
#include "game/interaction/SliderValueToText.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/InspectorBuilder.h"
#include "tests/game/scenes/SceneTestKit.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::InspectItem;
using game::InspectorGuiManager;

// Opens the inspector on rocks, plants, devices and fish, then checks what its window shows and
// what its controls do to money, gems and the tank. The fixture builds the systems, the purses, a
// small tank and the window; AddFish goes through SpeciesOf, which turns an item id into the
// species number the school wants, so the id must belong to a fish. Tap tests add a camera and a
// box and send scripted touches, while the others call InspectorEvent directly. Whether an
// inspector is open is also held in a static flag of InspectItem, shared by all items. Frames are
// run between an action and a check wherever the result is worked out during updates.
int SpeciesOf(const char* fishItemId) {
    auto& data = game::GameData::Shared();
    return data.FindFishByItem(data.FindItem(fishItemId))->idNumber;
}

// Order matters in the setup: the templates are registered before FloatingMoneyTemplate is handed
// to the sale display, the screen size is fixed before the window is built, and the school is
// taken only after a frame has run on the new objects.
class InspectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenetest::RegisterContent();
        game::HudBuilder::RegisterTemplates();
        script = &engine::InputSystem::UseScript();
        engine::Screen::SetSize(1280, 720);
        engine::GameObject::Create("Systems")->AddComponent<game::GameplaySystems>();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        editor = managers->AddComponent<game::AquariumEditorManager>();
        money = engine::GameObject::Create("Money")->AddComponent<game::Money>();
        gems = engine::GameObject::Create("Gems")->AddComponent<game::Gems>();
        engine::GameObject::Create("Economy")->AddComponent<game::ShowSellItemMoney>()->animationHolder =
            game::HudBuilder::FloatingMoneyTemplate;
        tank = scenetest::MakeTank(1);
        inspector = game::InspectorBuilder::Build();
        runner.RunFrames(1);
        school = tank->GetSchoolController();
    }

    // Asks the school for one fish more than it has and lets the next frame create it: with two
    // fish present the wanted amount becomes three. The new fish is the last in the list. The
    // species set here stays set on the school until the next call.
    game::SchoolChild* AddFish(const char* itemId) {
        school->addFishID = SpeciesOf(itemId);
        school->_childAmount = school->FishCount() + 1;
        runner.RunFrames(1);
        return school->Fish().back();
    }
    static InspectItem* Inspect(engine::Component* c) { return c->GetComponent<InspectItem>(); }
    std::string Name() const { return inspector->nameOfItemLabel->text(); }
    std::string PriceText() const { return inspector->showItemPrice->valueField->text(); }
    // An unset or destroyed reference counts as not shown, and so does an object that is active
    // itself but sits under a hidden parent.
    bool Shown(const engine::Ref<engine::GameObject>& o) const { return o && o->activeInHierarchy(); }
    // A one-finger tap: down this frame, up the next.
    void Tap(const Vector2& at) {
        // The touch begins in the next frame and ends in the one after. The third frame gives the
        // inspector time to react before the caller looks.
        script->Next().TouchBegin(0, at);
        script->Next().At(script->frame() + 1).TouchEnd(0, at);
        runner.RunFrames(3);
    }

    engine::ScriptedInput* script = nullptr;
    engine::HeadlessRunner runner{scenetest::Frame};
    game::AquariumEditorManager* editor = nullptr;
    game::Money* money = nullptr;
    game::Gems* gems = nullptr;
    game::TankController* tank = nullptr;
    game::SchoolController* school = nullptr;
    InspectorGuiManager* inspector = nullptr;
};

// A camera looking at a box that can be inspected, straight ahead in the middle of the screen.
struct TapScene {
    InspectItem* box = nullptr;
    game::MakeInspectorRaycast* taps = nullptr;
    TapScene() {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // The unturned camera looks along +z, so the box two units ahead lies exactly in the
        // middle of the screen and well within the range of 5.
        cam->transform()->SetPositionAndRotation(Vector3(0, 10, -2), engine::Quaternion::identity());
        cam->AddComponent<engine::Camera>();
        auto* look = cam->AddComponent<game::PlayerExactLook>();
        look->range = 5.0f;
        taps = cam->AddComponent<game::MakeInspectorRaycast>();
        taps->playerExactLook = look;
        engine::GameObject* go = engine::GameObject::Create("Box");
        go->SetLayer(game::Layer::AquariumItem);
        go->transform()->SetPosition({0, 10, 0});
        go->AddComponent<engine::BoxCollider>(Vector3(0.4f, 0.4f, 0.4f));
        box = go->AddComponent<InspectItem>();
        // The box is no grab item, so its name comes from this field. The inspector shows it with
        // a capital, as "Box".
        box->objectNoGrabName = "box";
    }
};

// Half of the 1280 by 720 screen set in the fixture. The three points are pixels of that size and
// have to move with it.
const Vector2 kCentre{640, 360};
const Vector2 kOutside{120, 360};     // over the room, away from every widget
const Vector2 kOnWindow{1040, 560};   // over the inspector's window (origin bottom-left)

TEST_F(InspectorTest, TheOpeningTapDoesNotCloseATapOutsideDoesAndATapOnTheWindowDoesNot) {
    TapScene scene;
    // The new camera and box get a frame before the first touch arrives.
    runner.RunFrames(1);
    Tap(kCentre);
    ASSERT_TRUE(scene.box->inspectorOpen);
    EXPECT_TRUE(InspectItem::isNowInspectorOpen);
    EXPECT_EQ(Name(), "Box");
    EXPECT_FALSE(game::PlayerMove::CanMove);
    // The finger that opened the inspector is also lifted outside its window. These frames would
    // reveal a late close caused by that same tap.
    runner.RunFrames(5);
    EXPECT_TRUE(scene.box->inspectorOpen) << "the opening tap closed the inspector";

    // The window tap comes first, while the inspector is still open; after the outside tap it
    // would prove nothing.
    Tap(kOnWindow);
    EXPECT_TRUE(scene.box->inspectorOpen) << "a tap on the interface closed the inspector";

    Tap(kOutside);
    EXPECT_FALSE(scene.box->inspectorOpen);
    EXPECT_FALSE(InspectItem::isNowInspectorOpen);
    EXPECT_FALSE(inspector->window->IsShown());
    EXPECT_TRUE(game::PlayerMove::CanMove);
}

TEST_F(InspectorTest, TheEndOfAPinchIsNoTap) {
    TapScene scene;
    runner.RunFrames(1);
    // The pinch is centred on the box, so its release is a likely false tap. Eight frames cover
    // its four and leave some with no finger down, which the tap at the end relies on.
    script->Next().Pinch(kCentre, 100.0f, 200.0f, 4);
    runner.RunFrames(8);
    EXPECT_FALSE(scene.box->inspectorOpen);
    // The screen was free again in between: the next tap counts.
    Tap(kCentre);
    EXPECT_TRUE(scene.box->inspectorOpen);
}

TEST_F(InspectorTest, ASlowDragThatEndsOnAnObjectIsNoTap) {
    TapScene scene;
    runner.RunFrames(1);
    // The drag starts 50 pixels to the left and ends right on the box, so judging by the place of
    // release alone would open it. Fourteen frames cover the ten of the drag and the time to
    // react.
    script->Next().Drag(0, {kCentre.x - 50.0f, kCentre.y}, kCentre, 10);
    runner.RunFrames(14);
    EXPECT_FALSE(scene.box->inspectorOpen);
}

TEST_F(InspectorTest, ANamelessObjectShowsNoNameAndSaysSo) {
    // The capture has to exist before InspectorEvent runs, or the message would be missed.
    engine::LogCapture log;
    TapScene scene;
    // The name is cleared before the first frame, so the box has been nameless from its start.
    scene.box->objectNoGrabName.clear();
    runner.RunFrames(1);
    scene.box->InspectorEvent();
    EXPECT_EQ(Name(), "");
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "object need assign name"));
}

TEST_F(InspectorTest, ARockIsOutlinedUntilCloseAPlantIsNeverOutlined) {
    game::GrabItem* rock = scenetest::PlaceItem(tank, "stone_big_red", {0, 0.1f, 0});
    game::GrabItem* plant = scenetest::PlaceItem(tank, "plant_echinodorus", {0.1f, 0.1f, 0});
    runner.RunFrames(1);

    Inspect(rock)->InspectorEvent();
    // This has to stop the test on failure, because the next checks follow the pointer.
    ASSERT_NE(engine::Outline::shown(), nullptr);
    EXPECT_EQ(engine::Outline::shown()->color(), engine::Color(1, 0, 0, 1));
    // The outline may sit on a child that carries the mesh, so the test asks for the rock's
    // hierarchy and not for the rock itself.
    EXPECT_TRUE(engine::Outline::shown()->gameObject()->transform()->IsChildOf(rock->transform()));
    inspector->CloseInspector();
    EXPECT_EQ(engine::Outline::shown(), nullptr);

    // Opening another object replaces the rock, and its outline goes with it.
    Inspect(rock)->InspectorEvent();
    // The rock is deliberately not closed first: opening the plant has to close it and remove its
    // outline, and the plant must add none of its own.
    Inspect(plant)->InspectorEvent();
    EXPECT_EQ(engine::Outline::shown(), nullptr);
    EXPECT_FALSE(Inspect(rock)->inspectorOpen);
    EXPECT_TRUE(Inspect(plant)->inspectorOpen);
}

TEST_F(InspectorTest, ThePriceRoundsHalvesToEvenAndTheDeadShowZeroWithTheSellButtonUsable) {
    game::GrabItem* rock = scenetest::PlaceItem(tank, "stone_big_red", {0, 0.1f, 0});
    struct Case {
        float cost;
        const char* shown;
    };
    // 12.5 and 13.5 both lie halfway and go to the even neighbour, 12 and 14; rounding halves up
    // would give 13 for the first. 7.9 is the plain case. The rock stays open between turns, so
    // each event must also refresh the price.
    for (const Case& c : {Case{12.5f, "Sell <sprite=0>12"}, Case{13.5f, "Sell <sprite=0>14"}, Case{7.9f, "Sell <sprite=0>8"}}) {
        rock->SetNewCost(c.cost);
        Inspect(rock)->InspectorEvent();
        EXPECT_EQ(PriceText(), c.shown) << c.cost;
    }
    game::GrabItem* plant = scenetest::PlaceItem(tank, "plant_echinodorus", {0.1f, 0.1f, 0});
    runner.RunFrames(1);
    // The plant dies before it is opened, so the opening itself has to show zero. The button stays
    // usable, which lets a dead object still be sold off.
    plant->GetPlantManager()->IsPlantDead = true;
    Inspect(plant)->InspectorEvent();
    EXPECT_EQ(PriceText(), "Sell <sprite=0>0");
    EXPECT_TRUE(inspector->showItemPrice->sellButton->interactable());
}

TEST_F(InspectorTest, PanelsEditAndReviveFollowTheKindOfObject) {
    game::GrabItem* rock = scenetest::PlaceItem(tank, "stone_big_red", {0, 0.1f, 0});
    game::GrabItem* plant = scenetest::PlaceItem(tank, "plant_echinodorus", {0.1f, 0.1f, 0});
    game::GrabItem* filter = scenetest::PlaceItem(tank, "filter_sponge", {-0.1f, 0.1f, 0});
    game::GrabItem* heater = scenetest::PlaceItem(tank, "heater", {-0.2f, 0.1f, 0});
    game::SchoolChild* fish = AddFish("fish_guppy");
    runner.RunFrames(1);
    using V = std::vector<int>;
    // The panels are listed by index in rising order, because the loop below collects them that
    // way and the vectors are compared element by element.
    struct Case {
        const char* name;
        engine::Component* object;
        V panels;
        bool edit, revive, side;
    };
    const Case cases[] = {
        // Decorations have no water type, so no badge panel.
        {"rock", rock, V{}, true, false, false},
        {"plant", plant, V{1, 3, 5}, false, false, true},
        {"wall filter", filter, V{}, false, false, false},
        {"heater", heater, V{0}, false, false, false},
        {"fish", fish, V{1, 2, 5}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each object is opened over the one before without closing it, so a panel or button left
        // behind by the last case shows up as a failure in this one.
        Inspect(c.object)->InspectorEvent();
        V shown;
        // An index without a panel gives null and is passed over like a hidden one.
        for (int i = 0; i < InspectItem::PanelCount; ++i)
            if (engine::GameObject* p = inspector->OptionPanel(i); p && p->activeInHierarchy()) shown.push_back(i);
        EXPECT_EQ(shown, c.panels);
        EXPECT_EQ(Shown(inspector->editButtonArea), c.edit);
        EXPECT_EQ(Shown(inspector->reviveButtonArea), c.revive);
        EXPECT_EQ(Shown(inspector->sidePanel), c.side);
    }
    // The living fish and plant showed no revive button above. Each one is opened again after its
    // death, so the same object is seen in both states.
    fish->CatchFish().KillFishInAquarium("Starved");
    Inspect(fish)->InspectorEvent();
    EXPECT_TRUE(Shown(inspector->reviveButtonArea));
    plant->GetPlantManager()->IsPlantDead = true;
    Inspect(plant)->InspectorEvent();
    EXPECT_TRUE(Shown(inspector->reviveButtonArea));
}

TEST_F(InspectorTest, AFishShowsItsSpeciesBadgesAndGauges) {
    game::SchoolChild* fish = AddFish("fish_neon_tetra");
    // The temperature is set before opening, so the gauge has a known value to start from.
    tank->SetCurrentTemperature(24.0f);
    Inspect(fish)->InspectorEvent();
    // The gauges get a frame to fill in before their labels are read.
    runner.RunFrames(1);
    EXPECT_EQ(Name(), "Neon tetra");
    EXPECT_TRUE(Shown(inspector->setWaterTypeInspect->freshIcon));
    EXPECT_FALSE(Shown(inspector->setWaterTypeInspect->saltIcon));
    EXPECT_TRUE(Shown(inspector->setWaterTypeInspect->carnivorousIcon));
    EXPECT_FALSE(Shown(inspector->setWaterTypeInspect->omnivorousIcon));
    const game::FishScriptable* s = fish->fishSetup;
    // The ends of the gauge come from the species' own setup, so they are compared with that data
    // and not with fixed numbers.
    EXPECT_FLOAT_EQ(inspector->fishStatisticTemperature->minSpeciesValue, static_cast<float>(s->minTemperature));
    EXPECT_FLOAT_EQ(inspector->fishStatisticTemperature->maxSpeciesValue, static_cast<float>(s->maxTemperature));
    // The tank's temperature, truncated, as it cools from 24 without a heater.
    const std::string shown = inspector->fishStatisticTemperature->pointerValueLabel->text();
    EXPECT_TRUE(shown == "24 °C" || shown == "23 °C") << shown;
    EXPECT_NE(inspector->fishStatisticHunger->pointerValueLabel->text(), "");

    // The school counts the fish's own species, not every fish in the tank.
    AddFish("fish_guppy");
    AddFish("fish_guppy");
    AddFish("fish_neon_tetra");
    runner.RunFrames(2);
    // The tank now holds two neon tetras and two guppies, so counting all fish would give 4. The
    // inspector was not opened again, so the label has to follow the school while it is open.
    EXPECT_EQ(inspector->fishStatisticAmount->pointerValueLabel->text(), "2");
}

TEST_F(InspectorTest, SellingPaysTheCostTruncatedAndADeadFishPaysZeroWithTheFloatingText) {
    game::GrabItem* rock = scenetest::PlaceItem(tank, "stone_big_red", {0, 0.1f, 0});
    // The label would round this cost to 8, but the sale truncates it and pays 7. The two rules
    // differ on purpose in these tests, so changing one must not change the other.
    rock->SetNewCost(7.9f);
    // The holder is kept as a Ref because the sale destroys it: the Ref then tests false, where a
    // raw pointer would dangle. The rock pointer must not be used after the sale either.
    engine::Ref<engine::GameObject> holder = rock->GetGrabItemHolder();
    const int decorations = tank->IsAquariumEmpty()->DecorationsCount();
    const int before = money->GetMoney();
    Inspect(rock)->InspectorEvent();
    inspector->showItemPrice->sellButton->onClick.Invoke();
    // The sale is checked after a frame, when the sold object is gone and the floating label
    // exists.
    runner.RunFrames(1);
    EXPECT_EQ(money->GetMoney(), before + 7);
    EXPECT_EQ(tank->IsAquariumEmpty()->DecorationsCount(), decorations - 1);
    EXPECT_FALSE(InspectItem::isNowInspectorOpen);
    EXPECT_FALSE(holder) << "the sold object's root is still there";
    auto labels = engine::FindObjectsOfType<game::EarndMoneyAnimation>();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back()->moneyText->text(), "+7$");

    game::SchoolChild* fish = AddFish("fish_guppy");
    fish->CatchFish().KillFishInAquarium("Starved");
    // A dead fish still belongs to the school, so the count is taken after the death and has to
    // fall by one through the sale alone.
    const int fishBefore = school->FishCount();
    Inspect(fish)->InspectorEvent();
    EXPECT_EQ(PriceText(), "Sell <sprite=0>0");
    const int moneyBefore = money->GetMoney();
    inspector->showItemPrice->sellButton->onClick.Invoke();
    runner.RunFrames(1);
    EXPECT_EQ(money->GetMoney(), moneyBefore);
    EXPECT_EQ(school->FishCount(), fishBefore - 1);
    labels = engine::FindObjectsOfType<game::EarndMoneyAnimation>();
    // The "+7$" label of the rock may still be floating, so all labels are searched for the zero
    // one instead of trusting their order.
    bool sawZero = false;
    for (auto* l : labels) sawZero = sawZero || l->moneyText->text() == "+0$";
    EXPECT_TRUE(sawZero);
}

TEST_F(InspectorTest, ReviveNeedsTenGemsAndTakesThemAll) {
    game::SchoolChild* fish = AddFish("fish_guppy");
    fish->CatchFish().KillFishInAquarium("Starved");
    Inspect(fish)->InspectorEvent();
    runner.RunFrames(1);
    // The revive component sits on the button area itself, and the area is visible here because
    // the fish is dead.
    auto* revive = inspector->reviveButtonArea->GetComponent<game::ReviveObject>();
    EXPECT_EQ(revive->myButtonLabel->text(), "Revive <sprite=1>10");

    // Nine gems are one short of the price and the tenth makes it exact, so both sides of the
    // limit are tried. The button is read after a frame because it follows the purse during
    // updates.
    gems->AddGems(9, false);
    runner.RunFrames(1);
    EXPECT_FALSE(revive->myButton->interactable());
    gems->AddGems(1, false);
    runner.RunFrames(1);
    EXPECT_TRUE(revive->myButton->interactable());
    revive->myButton->onClick.Invoke();
    runner.RunFrames(1);
    // The purse has to start empty for this: 9 + 1 - 10 = 0.
    EXPECT_EQ(gems->GetMoney(), 0);
    EXPECT_FALSE(fish->CatchFish().IsFishDead);
    // The inspector shows the living fish again, without the revive button.
    EXPECT_TRUE(Inspect(fish)->inspectorOpen);
    EXPECT_FALSE(Shown(inspector->reviveButtonArea));
    // A living fish has a price again, so the zero shown for the dead one must have been replaced
    // without a new opening.
    EXPECT_NE(PriceText(), "Sell <sprite=0>0");

    // A second death: the button is there again.
    fish->CatchFish().KillFishInAquarium("Starved");
    Inspect(fish)->InspectorEvent();
    EXPECT_TRUE(Shown(inspector->reviveButtonArea));
}

TEST_F(InspectorTest, ARenamedFishShowsThePlayersNameABlankNameIsFish) {
    game::SchoolChild* fish = AddFish("fish_guppy");
    Inspect(fish)->InspectorEvent();
    // The name is kept as typed and only the display gets the capital, so the label reads
    // "Bubbles" while the fish holds "bubbles".
    inspector->ChangeNameOfItem("bubbles");
    EXPECT_EQ(Name(), "Bubbles");
    EXPECT_EQ(Inspect(fish)->GetFishCustomName(), "bubbles");
    // Closing and opening again shows that the name is read back from the fish and was not just
    // left standing in the label.
    inspector->CloseInspector();
    Inspect(fish)->InspectorEvent();
    EXPECT_EQ(Name(), "Bubbles");
    inspector->ChangeNameOfItem("   ");
    EXPECT_EQ(Name(), "Fish");

    // Only a fish takes a name.
    game::GrabItem* rock = scenetest::PlaceItem(tank, "stone_big_red", {0, 0.1f, 0});
    Inspect(rock)->InspectorEvent();
    // The rock's own name is taken as the reference, so the test does not depend on the item's
    // wording. The empty field checked at the end shows that the refused name was not stored
    // quietly either.
    const std::string rockName = Name();
    inspector->ChangeNameOfItem("Rocky");
    EXPECT_EQ(Name(), rockName);
    EXPECT_EQ(Inspect(rock)->objectNoGrabName, "");
}

TEST_F(InspectorTest, TheRenameFieldHandsTheTypedNameToTheInspectorForTheShownFish) {
    game::SchoolChild* fish = AddFish("fish_guppy");
    Inspect(fish)->InspectorEvent();
    runner.RunFrames(1);
    // One whole rename: the button swaps the label for the field, the text is typed, Return
    // confirms and the label comes back. The lambda returns nothing, as ASSERT_TRUE requires, and
    // a failure there leaves only the lambda, not the test.
    const auto rename = [&](const std::string& typed) {
        inspector->changeNameButton->Press();
        runner.RunFrames(1);
        ASSERT_TRUE(Shown(inspector->nameField));
        EXPECT_FALSE(inspector->nameOfItemLabel->gameObject()->activeSelf()) << "the field takes the name's place";
        // With an empty string no text event is sent, and Return confirms whatever the field
        // holds.
        if (!typed.empty()) script->Next().Text(typed);
        runner.RunFrames(1);
        script->Next().KeyPress(engine::KeyCode::Return);
        runner.RunFrames(2);
        EXPECT_FALSE(Shown(inspector->nameField));
        EXPECT_TRUE(inspector->nameOfItemLabel->gameObject()->activeSelf());
    };
    rename("nemo");
    EXPECT_EQ(Name(), "Nemo");
    EXPECT_EQ(Inspect(fish)->GetFishCustomName(), "nemo");
    // The fish is still called "nemo" here. Getting "Fish" therefore also shows that the field
    // does not open with the old name in it.
    rename("");
    EXPECT_EQ(Name(), "Fish") << "a blank name is the plain word";
}

TEST_F(InspectorTest, TheHeaterSliderSetsTheHeaterAndItsLabelStaysInTheChosenUnit) {
    game::GrabItem* heater = scenetest::PlaceItem(tank, "heater", {-0.2f, 0.1f, 0});
    // The heater is set before opening, because the slider takes its value from the heater when
    // the inspector opens.
    heater->GetComponent<game::HeaterManager>()->SetNewHeaterTemperature(24);
    Inspect(heater)->InspectorEvent();
    game::SliderValueToText* slider = inspector->temperatureValue.get();
    EXPECT_EQ(slider->slider->value(), 24.0f);
    EXPECT_EQ(slider->label->text(), "24 °C");

    // Each press adds one degree, so three presses take the slider from 24 to 27, and the heater
    // must follow.
    slider->OnNextButtonClicked();
    slider->OnNextButtonClicked();
    slider->OnNextButtonClicked();
    runner.RunFrames(1);
    EXPECT_EQ(heater->GetComponent<game::HeaterManager>()->GetHeaterTemperature(), 27);
    EXPECT_EQ(slider->label->text(), "27 °C");

    // The unit is switched while the slider stands at 27, and the heater is opened again to show
    // it. The three frames after that would expose an update that writes the label back in
    // Celsius.
    editor->isInchANdFahrenheitEnabled = true;
    Inspect(heater)->InspectorEvent();
    runner.RunFrames(3);
    EXPECT_EQ(slider->label->text(), "80 °F");  // 27 × 9 / 5 + 32, truncated

    // The slider stops at its ends.
    for (int i = 0; i < 40; ++i) slider->OnNextButtonClicked();
    EXPECT_EQ(slider->slider->value(), static_cast<float>(game::InspectorBuilder::HeaterMax));
}

TEST_F(InspectorTest, AHeaterSwitchesItselfOnAndWarmsTheTankDuringLiveFrames) {
    game::GrabItem* heater = scenetest::PlaceItem(tank, "heater", {-0.2f, 0.1f, 0});
    auto* device = heater->GetComponent<game::HeaterManager>();
    device->SetNewHeaterTemperature(26);
    tank->SetCurrentTemperature(20.0f);
    // Two frames must add up to less than 0.1 s, so this check depends on scenetest::Frame staying
    // below 0.05 s.
    runner.RunFrames(2);
    EXPECT_FALSE(device->canGiveTemperature) << "switched on before 0.1 s";
    runner.RunSeconds(0.2f);
    EXPECT_TRUE(device->canGiveTemperature);
    runner.RunSeconds(2.0f);
    // A tank without heating cools down, so a rise from 20 to above 21 can only come from the
    // heater, whose target of 26 leaves room for it.
    EXPECT_GT(tank->CurrentTemperature(), 21.0f);

    // A device that is not in its place when it starts stays off.
    game::GrabItem* other = scenetest::PlaceItem(tank, "heater", {-0.25f, 0.1f, 0});
    // The heater is marked as out of place before any frame runs, so it is already misplaced when
    // it starts. Half a second is well past the 0.1 s delay, so a device that was merely late
    // would be on by then.
    other->ObjectIsInCorrectPlace(false);
    runner.RunSeconds(0.5f);
    EXPECT_FALSE(other->GetComponent<game::HeaterManager>()->canGiveTemperature);
}

}  // namespace

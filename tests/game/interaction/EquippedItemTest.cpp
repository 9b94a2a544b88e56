// The small pieces that hang on the equipped-item slot: the control tip (plain placeable items only,
// the glass-cleaning events), the equipped icon, the secondary-button clear (not while cleaning), the
// toggle binder and the registry of owned tools.
#include <gtest/gtest.h>

#include "engine/core/Action.h"
#include "engine/core/GameEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Variable.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/FishPlaceableItem.h"
#include "game/data/ItemInstance.h"
#include "game/data/PlaceableItem.h"
#include "game/interaction/GUIBooleanSetter.h"
#include "game/interaction/GUIControlTips.h"
#include "game/interaction/GUIEquippedItemIconHandler.h"
#include "game/interaction/ItemsController.h"
#include "game/interaction/ListOfItemBought.h"

namespace {

using engine::GameObject;

// Wires one control tip to slots, strings and events it keeps as members. The component holds
// their addresses, so a Tips must stay where it was built: a copy's component would still point
// into the first one. The destructor's body runs before the members are destroyed, so the
// component is gone while its pointers are still good.
struct Tips {
    game::ItemInstance chosen{"CurrentItem"};
    game::ItemInstance equipped{"CurrentlyEquippedItem"};
    engine::StringVariable place{"PlaceTip", "Drag to place"};
    engine::StringVariable rotate{"RotateTip", "Arrows to turn"};
    engine::StringVariable scale{"ScaleTip", "Pinch to scale"};
    engine::StringVariable stopCleaning{"StopCleaningTip", "Right click to stop cleaning"};
    engine::GameEvent started{"GlassCleaningStarted"}, stopped{"GlassCleaningStopped"}, ended{"GlassCleaningEnded"};
    engine::Text* label = nullptr;
    game::GUIControlTips* tips = nullptr;

    Tips() {
        GameObject* go = GameObject::Create("ControlTips");
        label = go->AddComponent<engine::Text>();
        // Text left in the label on purpose: with an empty label the first check would pass even
        // if the tip never cleared it.
        label->SetText("left over");
        // The object is inactive while the component is added and its fields are filled.
        // Activating it is the last step of the constructor, so the tip starts work with every
        // pointer set and not with nulls.
        go->SetActive(false);
        tips = go->AddComponent<game::GUIControlTips>();
        tips->_currentItem = &chosen;
        tips->_currentyEquippedItem = &equipped;
        tips->_placeObjectTip = &place;
        tips->_rotateObjectTip = &rotate;
        tips->_scaleObjectTip = &scale;
        tips->_stopCleaningGlassStringVariable = &stopCleaning;
        tips->_onGlassCleaningStarted = &started;
        tips->_onGlassCleaningStopped = &stopped;
        tips->_onGlassCleaningEnded = &ended;
        tips->_text = label;
        go->SetActive(true);
    }
    // The tip listens to the slots and events above: it goes before they do.
    ~Tips() { engine::DestroyImmediate(tips->gameObject()); }
};

TEST(GUIControlTips, ShowsThePlacingTipOnlyForAPlainPlaceableItem) {
    Tips t;
    // The label held "left over" before activation, so an empty text here had to be written by the
    // tip.
    EXPECT_EQ(t.label->text(), "") << "the label is emptied when the tip is created";

    game::PlaceableItem rock;
    // A fish item also converts to Item, yet its case expects no tip, so being an item in the slot
    // is not enough: the kind of item decides.
    game::FishPlaceableItem fish;
    struct Case {
        game::Item* chosen;
        const char* expected;
    };
    // The rock turns "stale" into "Drag to place"; the fish and the empty slot turn it into an
    // empty text. The rotate and scale tips hold different words, so showing one of them in place
    // of the placing tip would fail the first case.
    for (const Case c : {Case{&rock, "Drag to place"}, Case{&fish, ""}, Case{nullptr, ""}}) {
        // Rewritten before each case: otherwise the empty label left by the fish would let the
        // null case pass without the tip doing anything.
        t.label->SetText("stale");
        // Both slots get the same item before the label is read, so the check covers the settled
        // state and doesn't tell which of the two slots drives the text.
        t.chosen.SetInstance(c.chosen);
        t.equipped.SetInstance(c.chosen);
        EXPECT_EQ(t.label->text(), c.expected);
    }
}

TEST(GUIControlTips, GlassCleaningShowsTheStopTipUntilItStopsOrEnds) {
    Tips t;
    // Both rounds use the same tip. The first ends with stopped and the second with ended, so the
    // second also shows that the tip can come back after it was hidden once.
    for (engine::GameEvent* end : {&t.stopped, &t.ended}) {
        t.started.Raise();
        EXPECT_EQ(t.label->text(), "Right click to stop cleaning");
        end->Raise();
        EXPECT_EQ(t.label->text(), "");
    }
    // A disabled tip no longer listens.
    t.tips->gameObject()->SetActive(false);
    // The last round left the label empty, so a disabled tip that still answered would show here
    // as the stop text.
    t.started.Raise();
    EXPECT_EQ(t.label->text(), "");
}

TEST(GUIEquippedItemIconHandler, IconShowsOnlyWhileSomethingIsEquipped) {
    game::ItemInstance equipped{"CurrentlyEquippedItem"};
    GameObject* holder = GameObject::Create("EquippedIcon");
    // The image has a child object to itself, so its own active flag can be read apart from the
    // holder's, and the handler's object stays active while the icon is hidden.
    GameObject* imageObject = GameObject::Create("Icon", holder->transform());
    auto* image = imageObject->AddComponent<engine::Image>();
    holder->SetActive(false);
    auto* handler = holder->AddComponent<game::GUIEquippedItemIconHandler>();
    handler->_currentlyEquippedItem = &equipped;
    handler->_image = image;
    holder->SetActive(true);
    // activeSelf reads the child's own flag and not its parent's, so the holder being inactive
    // earlier can't explain this: the handler has to switch the icon off when it starts with an
    // empty slot.
    EXPECT_FALSE(imageObject->activeSelf()) << "nothing equipped at the start";

    game::PlaceableItem rock;
    equipped.SetInstance(&rock);
    EXPECT_TRUE(imageObject->activeSelf());
    equipped.SetInstance(nullptr);
    EXPECT_FALSE(imageObject->activeSelf());
    // The handler keeps a pointer to the slot, which is a local variable, so the holder is
    // destroyed before that variable goes out of scope.
    engine::DestroyImmediate(holder);
}

TEST(ItemsController, SecondaryButtonPutsTheItemAwayUnlessTheGlassIsBeingCleaned) {
    engine::ScriptedInput& script = engine::InputSystem::UseScript();
    engine::HeadlessRunner runner;
    game::ItemInstance equipped{"CurrentlyEquippedItem"};
    engine::BooleanVariable cleaning{"IsGlassCleaningModeActive", false};
    auto* controller = GameObject::Create("ItemsController")->AddComponent<game::ItemsController>();
    controller->CurrentItem = &equipped;
    controller->_isGlassCleaningModeActive = &cleaning;

    game::PlaceableItem rock;
    int changes = 0;
    // Counts every notification of the slot, so a clear that fires twice is told apart from one
    // that fires once. The final check alone would see the same empty slot both times.
    equipped.OnInstanceChanged.Add([&](game::Item*) { ++changes; });

    struct Case {
        int button;
        bool cleaning;
        bool cleared;
    };
    // One case for each condition: the primary button (0) leaves the item, the secondary button
    // (1) leaves it while the glass is being cleaned, and only the secondary button outside
    // cleaning clears it.
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{1, false, true}}) {
        cleaning.SetSilently(c.cleaning);
        equipped.SetInstance(&rock);
        // Equipping the rock may notify too. Resetting after it leaves just the changes caused by
        // the click: 1 when the slot is cleared, 0 when it is not.
        changes = 0;
        script.Next().Click({200, 200}, c.button);
        // Three frames let the scripted click play out before the slot is read.
        runner.RunFrames(3);
        EXPECT_EQ(equipped.Instance() == nullptr, c.cleared) << "button " << c.button << " cleaning " << c.cleaning;
        EXPECT_EQ(changes, c.cleared ? 1 : 0) << "the clear notifies once";
    }
}

TEST(GUIBooleanSetter, ToggleShowsTheVariableAndAFlipSetsItAndRaisesTheEvent) {
    engine::BooleanVariable flag{"Flag", true};
    engine::GameEvent changed{"FlagChanged"};
    engine::Action<bool> toggleChanged;
    // Starts opposite to the flag, so the later check passes only if the binder hands over the
    // flag's value when it is activated.
    bool shown = false;
    int raised = 0;
    changed.Add([&] { ++raised; });

    GameObject* go = GameObject::Create("Binder");
    go->SetActive(false);
    auto* binder = go->AddComponent<game::GUIBooleanSetter>();
    // The binder works without a widget: this function receives the value to show, and the action
    // below it carries the flips back.
    binder->setToggleWithoutNotify = [&](bool v) { shown = v; };
    binder->onToggleChanged = &toggleChanged;
    binder->_onBooleanValueChange = &changed;
    binder->_booleanVariable = &flag;
    go->SetActive(true);
    EXPECT_TRUE(shown);

    // Plays the part of the player flipping the toggle. The flag was true, so false is a real
    // change.
    toggleChanged.Invoke(false);
    EXPECT_FALSE(flag.Value());
    // The counter has run since before the binder existed, so exactly 1 also proves that showing
    // the starting value raised nothing.
    EXPECT_EQ(raised, 1);
}

TEST(ListOfItemBought, ToolsStartUnownedAndALostToolIsForgotten) {
    engine::HeadlessRunner runner;
    GameObject::Create("Tools")->AddComponent<game::ListOfItemBought>();
    runner.RunFrames(1);
    EXPECT_FALSE(game::ListOfItemBought::CheckItemIsBought("Sponge"));
    EXPECT_FALSE(game::ListOfItemBought::CheckItemIsBought("No such tool")) << "an unknown name is never owned";

    // Two tools owned; the sponge's object goes away, the scraper's stays.
    GameObject* sponge = GameObject::Create("Sponge");
    GameObject* scraper = GameObject::Create("Scraper");
    // auto makes a copy, so marking the tools here leaves the registry as it was until the copy is
    // handed over below.
    auto owned = game::ListOfItemBought::itemsDictionary;
    owned["Sponge"] = owned["Scraper"] = true;
    const std::map<std::string, engine::Ref<GameObject>> objects{{"Sponge", sponge}, {"Scraper", scraper}};
    game::ListOfItemBought::SetNextLevelCurrentBoughtItemList(owned, objects);
    EXPECT_TRUE(game::ListOfItemBought::CheckItemIsBought("Sponge"));

    // The sponge goes before the second hand-over, so its entry in objects refers to a destroyed
    // object while owned still says true. The dead reference has to win over the flag.
    engine::DestroyImmediate(sponge);
    GameObject::Create("Tools again")->AddComponent<game::ListOfItemBought>();
    game::ListOfItemBought::SetNextLevelCurrentBoughtItemList(owned, objects);
    // The sponge's loss is checked only after several frames, so the registry may drop it in a
    // later frame and not in the call itself.
    runner.RunFrames(5);
    EXPECT_FALSE(game::ListOfItemBought::CheckItemIsBought("Sponge"));
    // The scraper was handed over in the same way but its object lives, which shows that a loss
    // removes one entry and not the whole list.
    EXPECT_TRUE(game::ListOfItemBought::CheckItemIsBought("Scraper"));
}

}  // namespace

/*
 * Turns button clicks into one held tool or one finished action on the bench tank. Hold and
 * PutAway move the shared state together: _chosen, the global current action, the held-tool slot,
 * the tip plate and the soil picker. Writing the slot raises an event that comes back to
 * OnSlotChanged, so _settingSlot marks the bar's own writes and leaves outside ones to put the
 * tool away. Work that ends later, such as salting or a photo, checks on return that its tool is
 * still the chosen one. Changes to the tank are saved after a short delay through SaveSoon.
 */
#include "game/screens/ToolBar.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/GlassCleaningAssets.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/PutSoil.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/FishPlaceableItem.h"
#include "game/data/FishScriptable.h"
#include "game/data/GameData.h"
#include "game/data/ItemInstance.h"
#include "game/data/WaterType.h"
#include "game/interaction/ItemIcons.h"
#include "game/interaction/ListOfItemBought.h"
#include "game/interaction/TankPhoto.h"
#include "game/interaction/UseSalt.h"
#include "game/localization/LocalizedTexts.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/persistence/PlayerNotices.h"
#include "game/screens/SimplePopup.h"
#include "game/screens/UIManager.h"
#include "game/session/TapActions.h"
#include "game/session/ToolAction.h"

namespace game {

namespace {

// Null when there is no bench tank; callers must test for it.
TankController* BenchTank() {
    return DesignerBenchEMpty::DesignerAquarium ? DesignerBenchEMpty::DesignerAquariumScript.get() : nullptr;
}

// The catalogue item sold as `tool` (its icon is the held tool's icon).
Item* ItemOf(HandTool tool) {
    // The first match wins. Without one the result is null, and Hold then leaves the slot empty.
    for (Item* item : GameData::Shared().Items())
        if (item && HandTools::Of(*item) == tool) return item;
    return nullptr;
}

bool Owned(HandTool tool) { return ListOfItemBought::CheckItemIsBought(std::string(HandTools::Info(tool).registryName)); }

void Tell(std::string_view key, std::initializer_list<std::string> args = {}) {
    PlayerNotices::Post(PlayerNotices::Text(key, args));
}

}  // namespace

void ToolBar::OnEnable() {
    // The listeners capture a Ref and test it, so a call arriving after this component is gone
    // does nothing.
    engine::Ref<ToolBar> self = this;
    _toolsListener = ListOfItemBought::OnToolsChanged().Add([self] {
        if (self) self->Refresh();
    });
    if (currentTool) {
        _slotListener = currentTool->OnInstanceChanged.Add([self](Item* item) {
            if (self) self->OnSlotChanged(item);
        });
    }
    GlassCleaningAssets& glass = GlassCleaningAssets::Shared();
    _cleaningStopped = glass.onGlassCleaningStopped.Add([self] {
        if (self) self->ShowTipAgain();
    });
    _cleaningEnded = glass.onGlassCleaningEnded.Add([self] {
        if (self) self->ShowTipAgain();
    });
    for (const ToolButton& b : buttons) {
        if (!b.button) continue;
        const HandTool tool = b.tool;
        // A second listener on the same button would call Choose twice per click: the first call
        // takes the tool and the second puts it away again.
        b.button->onClick.RemoveOwner(this);
        b.button->onClick.Add([self, tool] {
            if (self) self->Choose(tool);
        }, this);
    }
    // Catches up with tools bought while the bar was disabled.
    Refresh();
}

// Undoes what OnEnable registered, so enabling again does not double the listeners.
void ToolBar::OnDisable() {
    ListOfItemBought::OnToolsChanged().Remove(_toolsListener);
    if (currentTool) currentTool->OnInstanceChanged.Remove(_slotListener);
    GlassCleaningAssets::Shared().onGlassCleaningStopped.Remove(_cleaningStopped);
    GlassCleaningAssets::Shared().onGlassCleaningEnded.Remove(_cleaningEnded);
    for (const ToolButton& b : buttons)
        if (b.button) b.button->onClick.RemoveOwner(this);
    _toolsListener = _slotListener = 0;
}

void ToolBar::Update() {
    // The icons are baked after the scene starts.
    if (!_iconsFromAtlas && ItemIcons::HasAtlas()) Refresh();
}

void ToolBar::Refresh() {
    // Noted here so that Update stops asking for a redraw once the atlas exists.
    _iconsFromAtlas = ItemIcons::HasAtlas();
    int shown = 0;
    engine::Vector2 first;
    bool haveFirst = false;
    for (const ToolButton& b : buttons) {
        if (!b.button) continue;
        auto* rect = b.button->GetComponent<engine::RectTransform>();
        // The column hangs from the first listed button that has a rect, owned or not. That button
        // is either left where it is or placed at this same spot, so repeated refreshes do not
        // make the column drift.
        if (!haveFirst && rect) {
            first = rect->anchoredPosition();
            haveFirst = true;
        }
        const bool owned = Owned(b.tool);
        b.button->gameObject()->SetActive(owned);
        if (!owned) continue;
        // Counts shown buttons, not listed ones, so tools not owned leave no gap. With a spacing
        // of 132 the third shown button sits 264 below the first.
        if (rect) rect->SetAnchoredPosition({first.x, first.y - buttonSpacing * static_cast<float>(shown)});
        if (b.highlight) b.highlight->SetActive(_chosen == b.tool);
        if (Item* item = ItemOf(b.tool); item && b.icon) b.icon->SetSprite(ItemIcons::SpriteFor(*item));
        ++shown;
    }
    if (bar) bar->SetActive(shown > 0);
}

void ToolBar::Choose(HandTool tool) {
    // Checked before everything else, so a click during the pouring cannot even put the salt away.
    if (useSalt && useSalt->IsSalting()) {
        engine::Log::Info("Tools wait until the salt is poured");
        return;
    }
    if (tankPhoto && tankPhoto->IsTaking()) return;
    // Comes before the ownership test, so a held tool can be put away whatever the list of bought
    // items says.
    if (_chosen == tool) {
        PutAway();
        return;
    }
    if (!Owned(tool)) {
        engine::Log::Warning("The tool " + std::string(HandTools::Info(tool).registryName) + " is not owned");
        return;
    }
    TankController* tank = BenchTank();
    switch (tool) {
        case HandTool::Sponge:
        case HandTool::Scraper:
            Hold(tool);
            return;
        case HandTool::SoilBag:
            // The refusals in this switch come before Hold, so the tool held until now stays in
            // hand.
            if (!tank || !tank->GetPutSoil()) {
                Tell("TextMissingAquarium");
                return;
            }
            Hold(tool);
            // Has to follow Hold, which closes the picker.
            if (soilPicker) soilPicker->SetActive(true);
            return;
        case HandTool::Salt:
            if (!tank) {
                Tell("TextMissingAquarium");
                return;
            }
            if (tank->GetAquariumWaterType() == WaterType::Salt) {
                Tell("ToolSaltAlready");
                return;
            }
            // Held while the question is open; cancelling puts it away again.
            Hold(tool);
            AskAndSalt(tank);
            return;
        case HandTool::Blackwater:
            if (!tank) {
                Tell("TextMissingAquarium");
                return;
            }
            if (tank->IsAquariumBlackwater()) {
                Tell("ToolBlackwaterAlready");
                return;
            }
            // Done at once without Hold, so a tool already in hand stays chosen.
            tank->MakeAquariumBlackwater();
            Tell("ToolBlackwaterDone");
            SaveSoon();
            return;
        case HandTool::Camera: {
            if (!tankPhoto) return;
            Hold(tool);
            engine::Ref<ToolBar> self = this;
            tankPhoto->TakePhoto([self](const std::string&) {
                // By the time the photo is done the camera may have been put away, and another
                // tool must not be dropped in its place.
                if (self && self->_chosen == HandTool::Camera) self->PutAway();
            });
            return;
        }
    }
}

void ToolBar::Hold(HandTool tool) {
    // Closes the soil choice when the player changes from the soil bag to another tool.
    if (soilPicker) soilPicker->SetActive(false);
    _chosen = tool;
    CurrentToolAction::current = HandTools::Info(tool).action;
    if (toolTip) toolTip->SetSilently(LocalizedTexts::Get(HandTools::Info(tool).tipKey));
    // The plate's tip and icon follow the slot once they are shown.
    if (tipPlate) tipPlate->SetActive(true);
    if (currentTool) {
        _settingSlot = true;
        // ItemOf may give null, and without the flag OnSlotChanged would take that for the player
        // emptying the slot and put away the tool just chosen.
        currentTool->SetInstance(ItemOf(tool));
        _settingSlot = false;
    }
    Refresh();
}

void ToolBar::PutAway() {
    const bool had = _chosen.has_value();
    // Emptied before the slot, so listeners of the slot's event already find no chosen tool.
    _chosen.reset();
    CurrentToolAction::current = ToolAction::Empty;
    if (soilPicker) soilPicker->SetActive(false);
    // Skipped when nothing was held or the slot is already empty, as after the secondary button,
    // so no needless event goes out.
    if (had && currentTool && currentTool->Instance()) {
        _settingSlot = true;
        currentTool->SetInstance(nullptr);
        _settingSlot = false;
    }
    if (tipPlate) tipPlate->SetActive(false);
    Refresh();
}

void ToolBar::OnSlotChanged(Item* item) {
    // The secondary button empties the slot: the tool is put away (a salting under way goes on).
    if (_settingSlot || item) return;
    if (_chosen) PutAway();
}

void ToolBar::ChooseSoil(int index) {
    TankController* tank = BenchTank();
    PutSoil* soil = tank ? tank->GetPutSoil() : nullptr;
    // Saves just when the tank took the material; the bag is put away either way.
    if (soil && soil->SetSoilType(index)) SaveSoon();
    PutAway();
}

std::vector<std::string> ToolBar::FishThatWouldDie(TankController* tank) {
    std::vector<std::string> names;
    SchoolController* school = tank ? tank->GetSchoolController() : nullptr;
    // An empty list stands for no tank, no school and fish that cannot die alike, and SaltWarning
    // words them the same.
    if (!school || !SchoolChild::CanDie()) return names;
    for (const auto& fish : school->_roamers) {
        if (!fish || fish->CatchFish().IsFishDead || fish->GetFishWaterType() == WaterType::Salt) continue;
        std::string name;
        // The player's name for the fish comes first, then the translated species name, then the
        // setup's own. A fish with none of them is still listed, with an empty name.
        if (auto* inspect = fish->GetComponent<InspectItem>()) name = inspect->GetFishCustomName();
        if (name.empty() && fish->fishSetup && fish->fishSetup->fishPlaceableItem)
            name = LocalizedTexts::Get(fish->fishSetup->fishPlaceableItem->Name());
        if (name.empty() && fish->fishSetup) name = fish->fishSetup->name;
        names.push_back(name);
    }
    return names;
}

std::string ToolBar::SaltWarning(TankController* tank) {
    const std::vector<std::string> dying = FishThatWouldDie(tank);
    if (dying.empty()) return PlayerNotices::Text("ToolSaltNoFishHarmed");
    // "Guppy ×4, Neon tetra ×6, Bubbles": the same name once, with how many carry it.
    std::vector<std::pair<std::string, int>> counted;
    // Names keep the order of their first appearance: Guppy, Neon tetra, Guppy becomes "Guppy ×2,
    // Neon tetra".
    for (const std::string& name : dying) {
        auto it = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == name; });
        if (it == counted.end()) {
            counted.emplace_back(name, 1);
        } else {
            ++it->second;
        }
    }
    std::string list;
    // The two escaped bytes are the multiplication sign in UTF-8. A single fish gets no number.
    for (const auto& [name, count] : counted)
        list += (list.empty() ? "" : ", ") + name + (count > 1 ? " \xC3\x97" + std::to_string(count) : "");
    return PlayerNotices::Text("ToolSaltFishWillDie", {list});
}

// Asks first, then salts in one of two ways: the animation adds the salt and raises the tank's end
// event, or without an animation both happen at once. afterSalting closes either path.
void ToolBar::AskAndSalt(TankController* tank) {
    engine::Ref<ToolBar> self = this;
    engine::Ref<TankController> target = tank;
    auto salt = [self, target] {
        // The answer may come long after the question, when the bar or the tank is gone.
        if (!self || !target) return;
        // From the answer on: the releasing finger must not act on the tank behind the question.
        TapActions::canMakeOhterActions = false;
        TankController* t = target.get();
        engine::Action<>* ended = t->AfterPutSoilEvent();
        // Once the end of the animation has freed the taps: save, and the salt is put away.
        auto listener = std::make_shared<int>(0);
        // The listener has to remove itself, but its handle is known only after Add has copied it.
        // The shared int lets the copy read the handle written afterwards.
        auto afterSalting = [self, target, listener] {
            // Otherwise the next salting of this tank would run this listener as well.
            if (target && target->AfterPutSoilEvent()) target->AfterPutSoilEvent()->Remove(*listener);
            if (!self) return;
            self->SaveSoon();
            if (self->_chosen == HandTool::Salt) self->PutAway();
        };
        // Added before the animation starts, so its end cannot be missed.
        if (ended) *listener = ended->Add(afterSalting);
        UseSalt* tool = self->useSalt.get();
        // The water turns salt as the grains fall.
        if (tool && tool->StartUseSalt(ended, t, [target] {
                if (target) target->PutSaltToAquarium();
            })) {
            // The rest follows from the event when the animation ends.
            return;
        }
        // No animation to play: the water still turns salt and the taps are freed at once.
        t->PutSaltToAquarium();
        if (ended) {
            // Reaches afterSalting through the listener added above, so calling it here too would
            // save twice.
            ended->Invoke();
        } else {
            // Without an event nobody else would run the tank's end step or the clean-up, so both
            // are called directly.
            t->PutSaltEndAnimationEvent();
            afterSalting();
        }
    };
    auto cancel = [self] {
        if (self && self->_chosen == HandTool::Salt) self->PutAway();
    };
    SimplePopup* popup = UIManager::Instance ? UIManager::Instance->SimplePopup() : nullptr;
    if (!popup) {
        engine::Log::Warning("No popup to ask before salting; the salt is not used");
        // Puts the salt away, as nothing would ever answer for it.
        cancel();
        return;
    }
    popup->Show(LocalizedTexts::Get("ToolSaltQuestion"), SaltWarning(tank), LocalizedTexts::Get("ToolSaltConfirm"), salt,
                LocalizedTexts::Get("TextCancel"), cancel);
}

void ToolBar::ShowTipAgain() {
    if (_chosen) StartCoroutine(TipNextFrame());
}

engine::Routine ToolBar::TipNextFrame() {
    // The control tip empties itself around the same moment, so the tip is given again one frame
    // later to outlast that.
    co_await engine::NextFrame();
    // The tool may have been put away during the wait.
    if (!_chosen || !currentTool) co_return;
    // Given again, the slot tells the control tip (and the hand-held sponge) once more.
    _settingSlot = true;
    currentTool->SetInstance(currentTool->Instance());
    _settingSlot = false;
}

// Calls are not merged: two changes half a second apart start two waits and save twice.
void ToolBar::SaveSoon() { StartCoroutine(DelayedSave()); }

engine::Routine ToolBar::DelayedSave() {
    co_await engine::WaitForSeconds(SaveDelay);
    // Looked up after the wait, so a manager that went away in the meantime is not used.
    if (DesignerSaveManager* saves = DesignerSaveManager::designerSaveManager.get()) saves->SaveGameValues();
}

}  // namespace game

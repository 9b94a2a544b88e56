/*
 * Hangs background panels on tank walls and peels them off again for money. On the way up,
 * HangBought picks a wall, HangItem notes the item for saves, and HangOnWall creates the object
 * and registers it with the tank's Background. On the way down, EventStart leads to TakeOff, while
 * Update turns a press into a scraper ray cast by PlayerExactLook. The last peel's frame number is
 * shared by all panels, so EventStart lets one of them peel per frame.
 */
#include "game/interaction/TakeOffBackground.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/Background.h"
#include "game/aquarium/BackgroundPeel.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/data/GrabItemSaveList.h"
#include "game/data/PlaceableItem.h"
#include "game/economy/Money.h"
#include "game/economy/ShowSellItemMoney.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/services/AudioManager.h"

namespace game {

namespace {

// The frame in which a panel last peeled; "peeled this frame" ends with the frame.
int g_shotFrame = -1;
// Both values are static and outlive any single panel, so they are put back here; -1 stands for no
// peel yet.
engine::StaticReset g_takeOffReset([] {
    g_shotFrame = -1;
    TakeOffBackground::isClickedTakeOff = false;
});

// A save's panels go back up through the same code as a purchase.
[[maybe_unused]] const bool g_hangerSet = [] {
    // Installed during static initialisation, as a side effect of initialising g_hangerSet. The
    // hook passes on only whether a panel went up, so a null from HangItem becomes false.
    Background::hangItemOnWall = [](Background& tank, int wall, const PlaceableItem& item, float value) {
        return TakeOffBackground::HangItem(tank, wall, item, value) != nullptr;
    };
    return true;
}();

}  // namespace

bool TakeOffBackground::ShootOncePerFrame() { return g_shotFrame == engine::Time::frameCount(); }

void TakeOffBackground::Awake() {
    RegisterMessage("EventStart", [this] { EventStart(); });
}

void TakeOffBackground::Start() { layerMask = engine::LayerMask::GetMask({"Water"}); }

void TakeOffBackground::SetCurrentBackground(Background* background) {
    currentBackgorund = background;
    canTakeOff = true;
}

void TakeOffBackground::Update() {
    if (isClickedTakeOff) isClickedTakeOff = false;
    if (!engine::Input::GetMouseButtonDown(0) || isClickedTakeOff) return;
    AquariumEditorManager* editor = AquariumEditorManager::aquariumEditorManager.get();
    engine::Camera* camera = editor ? editor->GetCurrentActiveCamera() : engine::Camera::main();
    if (!camera) return;
    engine::Transform* eye = camera->transform();
    const bool struck = engine::Physics::Raycast(eye->position(), eye->forward(), hit, range, layerMask);
    isClickedTakeOff = true;
    // Every panel casts the same ray, so each compares the struck object with its own and only the
    // one that was hit goes on.
    if (!struck || !hit.transform || hit.transform->gameObject() != gameObject()) return;
    if (TankController::currentAction != ToolAction::TakeOffBackground || !canTakeOff) return;
    isClickedTakeOff = false;
    // A look assigned to the panel takes precedence over the editor's.
    PlayerExactLook* look = playerExactLook ? playerExactLook.get() : AquariumEditorManager::GetPlayerExactLook();
    if (look) look->CreateScraperRayCast();
}

void TakeOffBackground::EventStart() {
    if (TankController::currentAction != ToolAction::TakeOffBackground || !canTakeOff || ShootOncePerFrame()) return;
    // Noted before TakeOff runs, so a second EventStart in this frame, on this panel or another,
    // is turned away by the check above.
    g_shotFrame = engine::Time::frameCount();
    TakeOff();
}

void TakeOffBackground::TakeOff() {
    // Truncated toward zero; a value lowered below nothing pays nothing rather than taking money.
    const int pay = backgroundValue > 0.0f ? static_cast<int>(backgroundValue) : 0;
    const engine::Vector3 where = transform()->position();
    if (Money* money = Money::Instance.get()) money->AddMoney(pay, false);
    if (ShowSellItemMoney* floating = ShowSellItemMoney::showSellItemMoney.get()) floating->SpawnCollectedMoney(where, pay);
    if (AudioManager* audio = AudioManager::audioManagerInstance.get()) audio->PlaySoundOneShotInAudioManager("TakeOffBackground");
    // The effect copies the panel's picture, so it is spawned while the panel is still on its
    // wall.
    BackgroundPeel::Spawn(picture.get());
    if (Background* tank = currentBackgorund.get()) tank->TakeOffBackground(gameObject());
    // Stops a later tap from paying for the same panel twice; SetCurrentBackground is what allows
    // peeling again.
    canTakeOff = false;
    DestroyDecorations();
}

// Without a tank, controller or contents the decorations are still destroyed, only nothing is
// subtracted from a count.
void TakeOffBackground::DestroyDecorations() {
    Background* tank = currentBackgorund.get();
    TankController* controller = tank ? tank->GetSetCameraToPosition() : nullptr;
    IsAquariumEmpty* contents = controller ? controller->IsAquariumEmpty() : nullptr;
    for (auto& decoration : decorationListOnBackground) {
        engine::GameObject* go = decoration.get();
        if (!go) continue;
        // The tank stops counting what goes with the panel.
        if (contents)
            for (GrabItem* grab : go->GetComponentsInChildren<GrabItem>(true)) {
                // Only objects found in the tank's list are subtracted, so an item it does not
                // list leaves its count alone.
                const auto& placed = contents->decorationsList;
                if (std::find(placed.begin(), placed.end(), engine::Ref<engine::GameObject>(grab->gameObject())) != placed.end())
                    contents->SubtractItemFromAquarium(grab);
            }
        engine::Destroy(go);
    }
    decorationListOnBackground.clear();
}

TakeOffBackground* TakeOffBackground::HangOnWall(Background& tank, int wall, const std::string& templateName, float value) {
    // Checked before anything is instantiated, so a missing wall leaves no stray object behind.
    if (!tank.WallTransform(wall)) {
        engine::Log::Warning(engine::Str("No place for a background on wall ", wall + 1, " of ", tank.gameObject()->name()));
        return nullptr;
    }
    engine::GameObject* go = engine::Runtime::Get().Instantiate(templateName);
    if (!go) {
        engine::Log::Error("Can't find the background " + templateName);
        return nullptr;
    }
    auto* panel = go->GetComponent<TakeOffBackground>();
    // A template without this component gets one with the default values, which makes it a picture
    // rather than a moss background.
    if (!panel) panel = go->AddComponent<TakeOffBackground>();
    // The tank may refuse the panel; the new object is then destroyed, since nothing else holds
    // it.
    if (!tank.SetWallBackground(wall, go, panel->isMossBackground)) {
        engine::Destroy(go);
        return nullptr;
    }
    panel->SetCurrentBackground(&tank);
    // Zeroed first so that a value already on the template is not added: the panel ends up worth
    // exactly `value`.
    panel->backgroundValue = 0.0f;
    panel->AddBackgroundValue(value);
    return panel;
}

TakeOffBackground* TakeOffBackground::HangBought(TankController& tank, const PlaceableItem& item, int price) {
    auto* walls = tank.gameObject()->GetComponent<Background>();
    if (!walls) {
        engine::Log::Warning("The tank " + tank.gameObject()->name() + " takes no background");
        return nullptr;
    }
    int wall = 0;
    // With the back (0) and left (1) taken and the right (2) present and free, the loop picks 2.
    // When no side is free, wall stays 0 and SetWallBackground decides whether the panel can hang
    // there.
    if (walls->canPutManyBackground && walls->WallCarriesBackground(0)) {
        for (int side : {1, 2})
            if (walls->WallTransform(side) && !walls->WallCarriesBackground(side)) {
                wall = side;
                break;
            }
    }
    return HangItem(*walls, wall, item, static_cast<float>(price));
}

TakeOffBackground* TakeOffBackground::HangItem(Background& tank, int wall, const PlaceableItem& item, float value) {
    TakeOffBackground* panel = HangOnWall(tank, wall, item.PhysicalRepresentation(), value);
    if (!panel) return nullptr;
    const GrabItemSaveList* saveIds = GrabItemSaveList::grabItemSaveList.get();
    // Looked up only once the panel hangs, so a failed hanging is never noted. An item without an
    // identifier gives -1: it still hangs and is noted with that -1.
    const int itemID = saveIds ? saveIds->GetItemID(&item) : -1;
    if (itemID < 0) engine::Log::Warning("The background " + item.id + " has no save identifier; saves leave its wall bare");
    tank.NoteHungItem(wall, itemID, value);
    return panel;
}

}  // namespace game

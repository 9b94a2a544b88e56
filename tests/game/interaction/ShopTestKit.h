/*
 * Builds a complete miniature game around one tank, so that tests can drive buying and placing
 * without a renderer. Constructing a World registers the content first, then creates the managers,
 * tank, camera, placement and shop objects, and finally runs two frames so that the components
 * have started before a test touches them. Tests then act on the public pointers or queue scripted
 * input, and advance time only through Run and RunSeconds. The bench tank is also published
 * through static fields, which code under test reads, so one World at a time should be in use.
 */
#pragma once
// A small shop-and-placement world for the interaction tests: the real content's templates, a nano
// tank on the bench at the origin, a camera looking straight down on it (so screen x/y map to world
// x/z), the placement controller with its buttons, a shop whose window can be watched, and a save
// manager whose saves show in the log.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/interaction/GameplaySystems.h"
#include "game/interaction/GuiInventory.h"
#include "game/interaction/InAquariumPlacementController.h"
#include "game/interaction/InAquariumPlacementUI.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/scenes/ShopModels.h"
#include "game/scenes/SoilLooks.h"
#include "game/session/SavedValueBetweenScenes.h"
#include "tests/game/scenes/SceneTestKit.h"

namespace shoptest {

using engine::Vector3;

// The runner's fixed step in seconds. Simulated time moves only when frames are run, so delays
// measured in tests do not depend on the speed of the machine.
constexpr float Frame = 1.0f / 60.0f;
constexpr float CameraHeight = 2.0f;

// The pointers own nothing; the objects belong to the runtime and become invalid when it is reset.
struct World {
    engine::ScriptedInput* script = nullptr;
    game::TankController* tank = nullptr;
    game::InAquariumPlacementController* placement = nullptr;
    game::InAquariumPlacementUI* ui = nullptr;
    game::GuiInventory* shop = nullptr;
    engine::GameObject* window = nullptr;
    engine::GameObject* hud = nullptr;
    engine::GameObject* view = nullptr;
    engine::Camera* camera = nullptr;
    engine::HeadlessRunner runner{Frame};

    World() {
        // Content and shop models come before everything else, since the tank and the soil looks
        // below are made from them.
        scenetest::RegisterContent();
        game::ShopModels::RegisterAll(game::GameData::Shared());
        script = &engine::InputSystem::UseScript();
        engine::Screen::SetSize(1280, 720);

        auto* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<game::DesignerBenchEMpty>();
        auto* editor = managers->AddComponent<game::AquariumEditorManager>();
        editor->groundMaterialList = game::SoilLooks::All();
        auto* saves = managers->AddComponent<game::DesignerSaveManager>();
        saves->_timeFromLastSave = 100.0f;

        tank = scenetest::MakeTank(0);
        // The object and its controller are two separate static references and have to be set, or
        // cleared, together.
        game::DesignerBenchEMpty::DesignerAquarium = tank->gameObject();
        game::DesignerBenchEMpty::DesignerAquariumScript = tank;

        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // World forward is given as the up direction because the view itself points straight down.
        // That makes screen y follow world z.
        cam->transform()->SetPositionAndRotation(Vector3(0, CameraHeight, 0),
                                                 engine::Quaternion::LookRotation(Vector3::down(), Vector3::forward()));
        camera = cam->AddComponent<engine::Camera>();
        camera->SetFieldOfView(40.0f);

        hud = engine::GameObject::Create("HUD");
        view = engine::GameObject::Create("PlacementView");
        view->SetActive(false);
        auto* uiObject = engine::GameObject::Create("PlacementButtons");
        ui = uiObject->AddComponent<game::InAquariumPlacementUI>();
        uiObject->SetActive(false);

        auto* shopObject = engine::GameObject::Create("Shop");
        window = engine::GameObject::Create("Window", shopObject->transform());
        shop = shopObject->AddComponent<game::GuiInventory>();
        // The window is assigned while still active and only then switched off, so each test
        // begins with a closed shop.
        shop->_window = window;
        window->SetActive(false);

        auto* systemsObject = engine::GameObject::Create("GameplaySystems");
        auto* systems = systemsObject->AddComponent<game::GameplaySystems>();
        placement = systemsObject->AddComponent<game::InAquariumPlacementController>();
        placement->inGameUI = hud;
        placement->inAquariumPlacementCam = view;
        placement->inAquariumPlacementUI = ui;
        // Placement starts switched off, as do its view and buttons, so a test can tell that a
        // purchase turned it on.
        placement->SetEnabled(false);
        systems->inAquariumPlacementController = placement;
        Run(2);
    }

    void Run(int frames) { runner.RunFrames(frames); }
    void RunSeconds(float s) { runner.RunSeconds(s); }
    // The screen point over a world point of the tank floor plane.
    engine::Vector2 ScreenOver(const Vector3& world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
};

// Returns an object of the shared catalogue, not a copy. A test that casts away const to change it
// must put the old value back.
inline const game::PlaceableItem* Item(const char* id) {
    return game::GameData::Shared().FindItemAs<game::PlaceableItem>(id);
}

}  // namespace shoptest

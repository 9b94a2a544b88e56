/*
 * Registers the model templates and the aquarium scene, then builds that scene from code when it
 * is loaded. Build runs a fixed sequence: room, cameras, managers, pause screen and HUD, shop,
 * economy, inspector, overlays and the start menu. Later steps find earlier results by object name
 * or by type, so the order carries meaning. Components are joined through public fields during the
 * build, before they wake; click handlers and hooks look their targets up or test a Ref when they
 * fire.
 */
#include "game/scenes/GameScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/NewAquariumsManager.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/FishTemplates.h"
#include "game/creatures/InfoBubblesTemplates.h"
#include "game/data/GameData.h"
#include "game/data/GrabItemSaveList.h"
#include "game/interaction/MusicPlay.h"
#include "game/interaction/InspectorGuiManager.h"
#include "game/interaction/MakeInspectorRaycast.h"
#include "game/interaction/PlayerExactLook.h"
#include "game/interaction/PlayerMove.h"
#include "game/interaction/VirtualCameraLayerMask.h"
#include "game/interaction/VirtualCamerasManager.h"
#include "game/localization/UpdateLanguageText.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/scenes/GameSceneRoom.h"
#include "game/economy/EconomyHooks.h"
#include "game/economy/Gems.h"
#include "game/economy/Money.h"
#include "game/economy/MoneyOnExtraLevelCheck.h"
#include "game/economy/NewItemsManager.h"
#include "game/economy/PlayerLevelManager.h"
#include "game/economy/ObjectLevelUpPanel.h"
#include "game/economy/PlayerLevelUpPanel.h"
#include "game/economy/ShowSellItemMoney.h"
#include "game/scenes/DeveloperPanelBuilder.h"
#include "game/scenes/GlassCleaningBuilder.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/ItemIconBaker.h"
#include "game/scenes/SettingsScreen.h"
#include "game/scenes/ItemModels.h"
#include "game/scenes/InspectorBuilder.h"
#include "game/scenes/ObjectLevelUpPanelBuilder.h"
#include "game/scenes/LevelUpPanelBuilder.h"
#include "game/scenes/PopupBuilder.h"
#include "game/screens/SimplePopup.h"
#include "game/scenes/ShopModels.h"
#include "game/scenes/ShopScreen.h"
#include "game/scenes/SoilLooks.h"
#include "game/scenes/TankTemplates.h"
#include "game/scenes/ToolBarBuilder.h"
#include "game/screens/LoadingOverlay.h"
#include "game/screens/NoticeBanner.h"
#include "game/screens/PauseGame.h"
#include "game/screens/PauseMenuButton.h"
#include "game/screens/StartOfGameMenu.h"
#include "game/screens/UIManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GameSounds.h"

namespace game {

namespace {

using engine::GameObject;
using engine::UiFactory;
using engine::Vector2;
using engine::Vector3;

// The sunlight net on the soil and under-water surfaces, kept at the water line of the tank on the
// bench (none without a tank).
class CausticsLight : public engine::Component {
public:
    // These three stay fixed, so setting them once is enough; the water level and current depend
    // on the tank and are sent each frame.
    void Start() override {
        engine::Shader::SetGlobalFloat("_CausticsStrength", 0.45f);
        engine::Shader::SetGlobalFloat("_CausticsScale", 9.0f);
        engine::Shader::SetGlobalFloat("_CausticsSpeed", 0.8f);
    }
    void LateUpdate() override {
        TankController* tank = DesignerBenchEMpty::DesignerAquariumScript.get();
        // Without a tank the water line drops to -1000, far below the room, so nothing there
        // counts as under water.
        engine::Shader::SetGlobalFloat("_WaterLevel", tank ? tank->GetTopOfWaterYValue() : -1000.0f);
        // The filter sits in the back right corner and pushes the water along the back towards the left.
        engine::Shader::SetGlobalVector("_Current", tank ? engine::Vector4(-0.9f, 0.0f, -0.3f, 1.0f) : engine::Vector4());
    }
};

struct CameraRig {
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* orbit = nullptr;
};

// The whole rig is placed relative to the bench spot, so moving the bench moves the view with it.
CameraRig BuildCameras(const Vector3& benchSpot) {
    CameraRig rig;
    const Vector3 lookAt = benchSpot + Vector3(0, GameScene::LookAtHeightAboveBench, 0);
    const Vector3 eye = benchSpot + Vector3(0, GameScene::CameraHeightAboveBench, -GameScene::CameraDistance);
    // The main and the orbit camera share this pose and a 50 degree field of view, so the picture
    // does not jump when the brain takes over from the main camera's own placement.
    const engine::Quaternion facing = engine::Quaternion::LookRotation(lookAt - eye);

    GameObject* main = GameObject::Create("Main Camera");
    main->SetTag("MainCamera");
    main->transform()->SetPositionAndRotation(eye, facing);
    rig.camera = main->AddComponent<engine::Camera>();
    rig.camera->SetFieldOfView(50.0f);
    rig.camera->SetNearClipPlane(0.03f);
    rig.camera->SetFarClipPlane(30.0f);
    rig.camera->SetBackgroundColor({0.30f, 0.25f, 0.21f, 1});
    rig.brain = main->AddComponent<engine::CameraBrain>();
    rig.brain->SetDefaultBlendDuration(0.6f);
    auto* look = main->AddComponent<PlayerExactLook>();
    // From the farthest orbit the far glass is still in reach.
    look->range = 3.0f;
    // The raycast component gets the same PlayerExactLook, so both work with the one reach set
    // above.
    main->AddComponent<MakeInspectorRaycast>()->playerExactLook = look;

    // A fixed point above the bench. The orbit camera looks at it from the start, and the manager
    // keeps the same transform as its default target.
    GameObject* defaultPoint = GameObject::Create("DefaultLookAtPoint");
    defaultPoint->transform()->SetPosition(lookAt);

    GameObject* orbit = GameObject::Create("OrbitCamera");
    orbit->transform()->SetPositionAndRotation(eye, facing);
    rig.orbit = orbit->AddComponent<engine::VirtualCamera>();
    rig.orbit->SetFieldOfView(50.0f);
    rig.orbit->SetLookAt(defaultPoint->transform());
    auto* move = orbit->AddComponent<PlayerMove>();
    // PlayerMove and the layer mask below both need the brain and their own virtual camera, so
    // each gets the same pair.
    move->brain = rig.brain;
    move->myVirtualCamera = rig.orbit;
    auto* mask = orbit->AddComponent<VirtualCameraLayerMask>();
    mask->brain = rig.brain;
    mask->myVirtualCamera = rig.orbit;

    GameObject* cameras = GameObject::Create("VirtualCamerasManager");
    auto* manager = cameras->AddComponent<VirtualCamerasManager>();
    manager->defaultLookAtPoint = defaultPoint->transform();
    // A virtual camera added to the scene has to be listed here too, or the manager will not have
    // it among its cameras.
    manager->allCameras.emplace_back(rig.orbit);
    return rig;
}

// Needs the camera from BuildCameras, because the tank editor is given it as its active camera.
void BuildManagers(engine::Camera* camera) {
    GameData& data = GameData::Shared();
    GameObject* managers = GameObject::Create("Managers");
    managers->AddComponent<GrabItemSaveList>();
    auto* roster = managers->AddComponent<AquariumsManager>();
    auto* factory = managers->AddComponent<NewAquariumsManager>();
    // The names come from the same catalogue data that Register used to register the tank
    // templates.
    factory->listOfAquariumToBuyFromShop = TankTemplates::TemplateNames(data);
    factory->aquariumsManager = roster;
    auto* editor = managers->AddComponent<AquariumEditorManager>();
    editor->groundMaterialList = SoilLooks::All();
    editor->currentActiveCamera = camera;
    managers->AddComponent<DesignerBenchEMpty>();
    auto* saves = managers->AddComponent<DesignerSaveManager>();
    // The save manager and the tank factory share one roster, so both work on the same list of
    // tanks.
    saves->aquariumsManager = roster;
    saves->newAquariumsManager = factory;

    GameObject* sound = GameObject::Create("AudioManager");
    auto* audio = sound->AddComponent<AudioManager>();
    audio->audioSource = sound->AddComponent<engine::AudioSource>();
    audio->sounds = AudioManager::MakeGameSounds();

    GameObject* music = GameObject::Create("Music");
    auto* player = music->AddComponent<MusicPlay>();
    player->musicAudioSource = music->AddComponent<engine::AudioSource>();
    // Without a sound device (headless runs, tools) the songs are not worth synthesising.
    engine::AudioSystem* device = engine::AudioSystem::Current();
    // Silent covers two cases: no audio system at all, or one running on the null backend.
    const bool silent = !device || device->backendAs<engine::NullAudioBackend>() != nullptr;
    // Runs in the silent case too, unlike the songs.
    GameSounds::Register();
    // In the silent case the loop walks an empty list, so the player gets an empty playlist
    // instead of none of its fields being set up differently.
    for (const std::string& name : silent ? std::vector<std::string>{} : engine::Synth::MusicNames()) {
        // Song and volume are added in pairs, so an index into one list fits the other.
        player->musicPlaylist.push_back(engine::Synth::Make(name));
        player->musicVolumeList.push_back(0.45f);
    }

    GameObject::Create("UIManager")->AddComponent<UIManager>();
    GameObject::Create("Caustics")->AddComponent<CausticsLight>();
}

// The cheapest tank of the catalogue (0 when there is none).
float CheapestTankPrice(const GameData& data) {
    // Zero doubles as "none found yet", which lets the first tank in whatever its price: 120, 80
    // and 200 give 80.
    float cheapest = 0.0f;
    for (const Item* item : data.Items())
        if (ItemCategoryExtensions::IsAquarium(item->ItemCategory()) && (cheapest == 0.0f || item->itemCost < cheapest))
            cheapest = item->itemCost;
    return cheapest;
}

// Money, gems, the player level with its unlocks and level-up panel, the HUD and the popup; the
// economy's requests answered by the save manager and the camera control.
void BuildEconomyAndInterface() {
    GameData& data = GameData::Shared();
    // The save manager is looked up at each request, not now, so the hook follows whichever one is
    // current and does nothing while there is none.
    EconomyHooks::SetSaveGame([] {
        if (DesignerSaveManager* save = DesignerSaveManager::designerSaveManager.get()) save->SaveGameValues();
    });
    EconomyHooks::SetPlayerCanMove([](bool canMove) { PlayerMove::CanMove = canMove; });

    // The scene is still being built: UIManager::Instance is set only when the build ends.
    UIManager* ui = engine::FindObjectOfType<UIManager>(true);
    SimplePopup* popup = PopupBuilder::BuildSimplePopup();
    PlayerLevelUpPanel* levelUp = LevelUpPanelBuilder::Build();
    // The popup and the level-up panel are built either way; only the link to them depends on a
    // UIManager being found.
    if (ui) {
        ui->simplePopup = popup;
        ui->playerLevelUpPanel = levelUp;
    }
    HudBuilder::Build();
    // The canvas is found by name and used unchecked, so HudBuilder::Build has to come first.
    ToolBarBuilder::Build(GameObject::Find(HudBuilder::CanvasName)->transform());
    DeveloperPanelBuilder::Build();

    // Opened only for the economy object: its components wake after their fields are filled, in
    // particular after the level table is loaded.
    engine::BuildScope build;
    GameObject* economy = GameObject::Create("Economy");
    // The shop's catalogue filler; the level manager refills it from the level table.
    auto* shop = engine::FindObjectOfType<NewItemsManager>(true);
    auto* levels = economy->AddComponent<PlayerLevelManager>();
    // The table goes in before the level manager wakes, along with the catalogue filler and the
    // panel it works with.
    levels->LoadFrom(data.PlayerLevels());
    levels->newItemsManager = shop;
    levels->playerLevelUpPanel = levelUp;
    economy->AddComponent<ShowSellItemMoney>()->animationHolder = HudBuilder::FloatingMoneyTemplate;
    // Nobody is ever left unable to buy a tank.
    auto* topUp = economy->AddComponent<MoneyOnExtraLevelCheck>();
    // Threshold and grant are the same sum, so one grant pays for the cheapest tank even from an
    // empty balance. With a cheapest price of 80 both are 80; with no tank in the catalogue both
    // are 0.
    topUp->minMoneyToGetBonus = CheapestTankPrice(data);
    topUp->moneyToAdd = topUp->minMoneyToGetBonus;
}

// A rounded button with a centred term label, in the interface's colours.
engine::Button* MenuButton(const char* name, engine::Transform* parent, const char* termKey, float y,
                           const engine::Color& color) {
    // The text child must be called "Label", since the next line fetches it by that name without a
    // check.
    engine::Button* button = UiFactory::CreateButton(name, parent, "", {520.0f, 112.0f});
    LocalizeLabel(button->transform()->Find("Label")->GetComponent<engine::Text>(), termKey);
    button->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, y});
    if (auto* image = button->GetComponent<engine::Image>()) image->SetColor(color);
    return button;
}

// The HUD's pause button in the top-right corner, and the pause screen: the first child of the
// PauseGame object, a dimmed room behind a rounded panel with Resume and Save and quit.
void BuildPauseScreen() {
    // Order 500 puts the pause screen above the HUD canvas at 100 and below the developer panel,
    // which uses 900.
    engine::Canvas* canvas = UiFactory::CreateCanvas("PauseGame", 500);
    GameObject* root = canvas->gameObject();

    // The screen is a child of the object that carries PauseGame, so hiding it leaves that
    // component active and able to show it again.
    GameObject* screen = UiFactory::CreateElement("PauseScreen", root->transform())->gameObject();
    screen->GetComponent<engine::RectTransform>()->Stretch();
    // Created before the panel, so it is drawn behind it; stretched over the whole screen it lets
    // the room show through at 0.55 opacity.
    engine::Image* dim = UiFactory::CreateImage("Dim", screen->transform(), {0.03f, 0.06f, 0.08f, 0.55f});
    dim->rectTransform()->Stretch();
    engine::Image* panel = UiFactory::CreateImage("Panel", screen->transform(), UiFactory::PanelColor(),
                                                  engine::ProceduralSprites::RoundedRect(32));
    panel->SetType(engine::Image::Type::Sliced);
    panel->rectTransform()->SetSizeDelta({720.0f, 740.0f});
    engine::Text* title = UiFactory::CreateText("Title", panel->transform(), "", 76.0f);
    LocalizeLabel(title, "TextPaused");
    title->SetFontStyle(engine::FontStyle::Bold);
    title->SetAlignment(engine::TextAnchor::MiddleCenter);
    title->SetRaycastTarget(false);
    title->rectTransform()->SetSizeDelta({640.0f, 120.0f});
    title->rectTransform()->SetAnchoredPosition({0.0f, 250.0f});

    // With the buttons 112 high at 40 and -280, a strip of 208 stays free between them; the same
    // panel is handed to SettingsScreen::Build at the end.
    engine::Button* resume = MenuButton("ResumeButton", panel->transform(), "TextResume", 40.0f,
                                        UiFactory::ButtonColor());
    engine::Button* quit = MenuButton("SaveAndQuitButton", panel->transform(), "TextSaveAndQuit",
                                      -280.0f, {0.80f, 0.46f, 0.32f, 1});
    // The component lives on the quit button, and PauseGame also gets it below, so the button's
    // click and the pause logic share one exit path.
    auto* exit = quit->gameObject()->AddComponent<PauseMenuButton>();
    exit->menuButton = quit;

    // The pause button of the HUD: two white bars on a round translucent button.
    engine::Canvas* hud = UiFactory::CreateCanvas("HUD", 100);
    // The canvas name "HUD" is part of the contract: Build looks it up by that name for the shop.
    engine::Button* menu = UiFactory::CreateButton("MenuButton", hud->transform(), "", {112.0f, 112.0f});
    if (auto* image = menu->GetComponent<engine::Image>()) {
        image->SetSprite(engine::ProceduralSprites::Circle());
        image->SetType(engine::Image::Type::Simple);
        image->SetColor(UiFactory::PanelColor());
    }
    engine::RectTransform* menuRect = menu->GetComponent<engine::RectTransform>();
    // Anchors and pivot all at the top-right corner, so the offset of -40 is a margin from that
    // corner at any screen size.
    menuRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    menuRect->SetPivot({1.0f, 1.0f});
    menuRect->SetAnchoredPosition({-40.0f, -40.0f});
    // Bars 16 wide centred at -15 and 15 leave a gap of 14. They ignore the pointer, so a click on
    // a bar still reaches the button under it.
    for (float x : {-15.0f, 15.0f}) {
        engine::Image* bar = UiFactory::CreateImage("PauseBar", menu->transform(), {1, 1, 1, 0.95f},
                                                    engine::ProceduralSprites::RoundedRect(8));
        bar->SetType(engine::Image::Type::Sliced);
        bar->SetRaycastTarget(false);
        bar->rectTransform()->SetSizeDelta({16.0f, 46.0f});
        bar->rectTransform()->SetAnchoredPosition({x, 0.0f});
    }

    // Added after the buttons, because it needs the exit component and the HUD button in its
    // fields.
    auto* pause = root->AddComponent<PauseGame>();
    pause->pauseMenuButton = exit;
    pause->menuButton = menu;
    // Both the resume and the pause handler copy this Ref, so neither touches the component once
    // it has been destroyed.
    engine::Ref<PauseGame> pauseRef = pause;
    // Resuming acts only while the game is paused, so a stray second click cannot unpause twice.
    resume->onClick.Add([pauseRef] {
        if (pauseRef && PauseGame::isGamePaused) pauseRef->Unpause();
    });
    quit->onClick.Add([exit = engine::Ref<PauseMenuButton>(exit)] {
        if (exit) exit->ExitGame();
    });
    // Two conditions: pausing must be allowed at the moment, and the game must not be paused
    // already, so repeated clicks do not stack.
    menu->onClick.Add([pauseRef] {
        if (pauseRef && PauseGame::canPauseGame && !PauseGame::isGamePaused) pauseRef->Pause();
    });
    // The game starts unpaused, so the screen is hidden once its parts are wired.
    screen->SetActive(false);
    // Comes last because it takes the finished PauseGame and both parents, the HUD canvas and the
    // pause panel.
    SettingsScreen::Build(pause, hud->transform(), panel->transform());
}

}  // namespace

// Has to run before the scene is loaded. It builds no scene itself: it registers the templates the
// scene draws on, and then the callback that runs Build.
void GameScene::Register() {
    GameData& data = GameData::Shared();
    TankTemplates::RegisterAll(data);
    ItemModels::RegisterAll(data);
    FishTemplates::RegisterAll(data);
    InfoBubblesTemplates::RegisterAll(data.InfoBubbles());
    ShopModels::RegisterAll(data);
    HudBuilder::RegisterTemplates();
    LevelUpPanelBuilder::RegisterTemplates();
    // Registered after the templates, so they are in place by the time the callback can be called.
    engine::Runtime::Get().RegisterScene(Name, [] { Build(); });
}

void GameScene::Build() {
    // The room comes first, since it returns the bench spot from which the cameras are placed and
    // which the shop also receives.
    GameObject* spot = GameSceneRoom::Build();
    const CameraRig rig = BuildCameras(spot->transform()->position());
    // Must precede the economy and inspector steps, which search for the UIManager created in it.
    BuildManagers(rig.camera);
    GlassCleaningBuilder::Build(rig.camera);
    BuildPauseScreen();
    // Finds the HUD canvas by name, so it has to follow BuildPauseScreen, which creates it.
    ShopScreen::Build(GameObject::Find("HUD"), spot);
    // Follows the shop because it searches for the NewItemsManager, and would hand the level
    // manager a null one if that did not exist yet.
    BuildEconomyAndInterface();
    GameObject::Create("ItemIconBaker")->AddComponent<ItemIconBaker>();
    InspectorGuiManager* inspector = InspectorBuilder::Build();
    // One growth panel is shared: the inspector gets it here and the UIManager below, so both open
    // the same object.
    ObjectLevelUpPanel* growth = ObjectLevelUpPanelBuilder::Build();
    inspector->objectLevelUpPanel = growth;
    // The scene is still being built: UIManager::Instance is set only when the build ends.
    if (UIManager* ui = engine::FindObjectOfType<UIManager>(true)) {
        ui->inspectorGuiManager = inspector;
        ui->objectLevelUpPanel = growth;
    }
    // The overlay and the banner are separate builders that take nothing from the steps above.
    LoadingOverlay::Build();
    NoticeBanner::Build();
    // Created at the very end, when the managers, screens and overlays already exist for it to
    // find.
    GameObject::Create("StartOfGameMenu")->AddComponent<StartOfGameMenu>();
}

}  // namespace game

#include "PersistenceKit.h"

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/aquarium/AquariumEditorManager.h"
#include "game/aquarium/AquariumsManager.h"
#include "game/aquarium/EnableInspectorAction.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/ThermometerManager.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/NewAquariumsManager.h"
#include "game/aquarium/PutSoil.h"
#include "game/aquarium/TankController.h"
#include "game/aquarium/WaterManager.h"
#include "game/creatures/FishTemplates.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/AquariumSO.h"
#include "game/data/GameData.h"
#include "game/data/GrabItemSaveList.h"
#include "game/data/ItemCategory.h"
#include "game/data/PlaceableItem.h"
#include "game/persistence/DesignerSaveManager.h"
#include "game/scenes/ItemModels.h"
#include "game/scenes/TankTemplates.h"

namespace persist_kit {

using engine::GameObject;
using engine::Runtime;
using engine::Vector3;

namespace {

// Registration, the factory's list and AddTank all go through this one function, so the names
// cannot drift apart: type 3 is "PersistTank3" everywhere.
std::string TankTemplate(int type) { return "PersistTank" + std::to_string(type); }
std::string FishTemplate(int species) { return "PersistFish" + std::to_string(species); }

// Template body for one tank type. It creates the parts first and hands them to the controller
// afterwards, since Wire needs pointers to all of them. The tank starts without fish or placed
// items.
GameObject* BuildTank(int type) {
    game::GameData& data = game::GameData::Shared();
    GameObject* root = GameObject::Create("Tank " + std::to_string(type));
    auto* tank = game::TankController::AddTo(root);
    auto* contents = root->AddComponent<game::IsAquariumEmpty>();
    auto* water = root->AddComponent<game::WaterManager>();
    GameObject* surface = GameObject::Create("Water surface", root->transform());
    // The surface starts inactive; its transform is still handed to the water manager below, so
    // the object has to exist even while hidden.
    surface->SetActive(false);
    GameObject* fullMark = GameObject::Create("Full water mark", root->transform());
    fullMark->transform()->SetLocalPosition(Vector3(0, 0.3f, 0));
    water->topOfAquariumTransform = surface->transform();
    water->topOfAquariumFullTransform = fullMark->transform();
    auto* soil = root->AddComponent<game::PutSoil>();

    GameObject* spawnerObject = GameObject::Create("Spawner", root->transform());
    auto* spawner = spawnerObject->AddComponent<game::SchoolController>();
    for (int s = 0; s < SpeciesPerTank; ++s) spawner->fishTemplates.push_back(FishTemplate(s));
    // No fish are requested at build time; AddFish raises this count one by one.
    spawner->_childAmount = 0;
    spawner->_spawnSphereDimensions = Vector3(0.4f, 0.2f, 0.2f);
    // Despite its name, this field holds the tank's controller, as does the one on the soil
    // component below.
    spawner->setCameraToPosition = tank;

    GameObject* ground = GameObject::Create("Ground", root->transform());
    ground->transform()->SetLocalPosition(Vector3(0, 0.02f, 0));
    // The first soil material is the same object that BuildRoom lists first in the editor, so
    // comparing or looking up by pointer works.
    ground->AddComponent<engine::MeshRenderer>(SoilMaterials()[0]);

    game::TankController::Parts parts;
    parts.aquariumDefinitionScriptableObj = data.FindAquariumSO(type);
    parts.aquariumPlaceableItem = data.FindTankItem(type);
    parts.isAquariumEmpty = contents;
    parts.putSoil = soil;
    parts.schoolController = spawner;
    parts.newGround = ground;
    // The parts are moved from here, so the lines below use the local pointers rather than reading
    // the struct again.
    tank->Wire(std::move(parts));
    soil->newGround = ground;
    soil->setCameraToPosition = tank;
    for (int j = 0; j < DeadFishDecorPerTank; ++j) {
        GameObject* decor = GameObject::Create("Dead fish decor " + std::to_string(j), root->transform());
        tank->AddFishForLoad(decor);
    }
    return root;
}

// Template body for one species. The species number serves both as the fish's ID and as the key to
// its setup data; the water type is "F" whatever the species.
GameObject* BuildFish(int species) {
    GameObject* root = GameObject::Create("Fish " + std::to_string(species));
    root->SetTag("Fish");
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    root->AddComponent<engine::BoxCollider>(Vector3(0.02f, 0.02f, 0.05f))->SetIsTrigger(true);
    root->AddComponent<game::InspectItem>();
    auto* fish = root->AddComponent<game::SchoolChild>();
    fish->fishID = species;
    fish->fishSetup = game::GameData::Shared().FindFish(species);
    fish->fishWaterType = "F";
    GameObject::Create("Model", root->transform());
    return root;
}

// Holder -> item object, as the shop and placement create them.
GameObject* BuildPlaced(const std::string& kind) {
    GameObject* holder = GameObject::Create(kind + " holder");
    GameObject* item = GameObject::Create(kind, holder->transform());
    item->transform()->SetLocalPosition(Vector3(0, 0.01f, 0));
    item->AddComponent<engine::MeshRenderer>(engine::Material::Create("Lit", kind));
    item->AddComponent<engine::BoxCollider>(Vector3(0.05f, 0.05f, 0.05f));
    item->AddComponent<engine::Rigidbody>();
    item->AddComponent<game::InspectItem>();
    auto* grab = item->AddComponent<game::GrabItem>();
    // The kind chosen in RegisterTemplates decides the extra components. "Decoration" matches no
    // branch and keeps only the common ones, with no base item name set here.
    if (kind == "Heater") {
        grab->baseItemName = "heater";
        item->AddComponent<game::HeaterManager>();
        item->AddComponent<game::EnableInspectorAction>();
    } else if (kind == "Filter") {
        grab->baseItemName = "filter";
        item->AddComponent<game::EnableInspectorAction>();
    } else if (kind == "Thermometer") {
        // As the game's own model: the contents tracker registers a thermometer by this name.
        grab->baseItemName = "thermometer";
        item->AddComponent<game::ThermometerManager>();
    } else if (kind == "Plant") {
        grab->baseItemName = "plant";
        grab->isPlantObject = true;
        // Generic plant template: the first plant species of the content.
        auto* plant = item->AddComponent<game::PlantManager>();
        // at(0) throws if the content has no plants, so the game data must hold at least one
        // before a plant model is built.
        plant->plantScriptable = game::GameData::Shared().AllPlants().allPlantScriptables.at(0);
    }
    return holder;
}

}  // namespace

// Built once on the first call and returned by reference afterwards, so each caller sees the same
// two material objects in the same order: sand, then gravel.
const std::vector<engine::MaterialPtr>& SoilMaterials() {
    static const std::vector<engine::MaterialPtr> materials = [] {
        std::vector<engine::MaterialPtr> list;
        for (const char* name : {"Sand", "Gravel"}) {
            auto m = engine::Material::Create("Lit", name);
            m->SetMainTexture(engine::Texture2D::Create(4, 4, false));
            list.push_back(m);
        }
        return list;
    }();
    return materials;
}

const engine::MaterialPtr& DirtyFilterMaterial() {
    static const engine::MaterialPtr material = engine::Material::Create("Lit", "Dirty filter");
    return material;
}

// Can be called repeatedly: each name is checked first, so a second room in the same runtime adds
// nothing, and a runtime that has lost its templates gets them again.
void RegisterTemplates() {
    Runtime& rt = Runtime::Get();
    for (int type = 0; type < 5; ++type)
        if (!rt.HasTemplate(TankTemplate(type))) rt.RegisterTemplate(TankTemplate(type), [type] { return BuildTank(type); });
    for (int s = 0; s < SpeciesPerTank; ++s)
        if (!rt.HasTemplate(FishTemplate(s))) rt.RegisterTemplate(FishTemplate(s), [s] { return BuildFish(s); });
    // Each placed item names its own model template; stand in a simple model of its kind.
    for (game::Item* item : game::GameData::Shared().Items()) {
        auto* p = dynamic_cast<game::PlaceableItem*>(item);
        // Skips items that are not placeable or whose model lies outside "Item/". Where several
        // items share one model name, the first one met settles its kind and the rest are skipped.
        if (!p || !p->PhysicalRepresentation().starts_with("Item/") || rt.HasTemplate(p->PhysicalRepresentation())) continue;
        std::string kind = "Decoration";
        // The filter category is tested before the base names, and plants last; whatever matches
        // none of them stays a decoration.
        if (p->itemCategory == game::ItemCategory::Filters) kind = "Filter";
        else if (p->baseItemName == "heater") kind = "Heater";
        else if (p->baseItemName == "thermometer") kind = "Thermometer";
        else if (game::ItemCategoryExtensions::IsPlant(p->itemCategory)) kind = "Plant";
        // The kind is captured by value because the local string is gone by the time the template
        // is instantiated.
        rt.RegisterTemplate(p->PhysicalRepresentation(), [kind] { return BuildPlaced(kind); });
    }
}

// Creates the bench spot and one object carrying all the managers, then links them. The kit's own
// templates are registered even when gameTemplates is true, so AddTank works in both modes; the
// flag adds the game's templates and changes which tanks the factory offers.
Room BuildRoom(bool gameTemplates) {
    RegisterTemplates();
    Room room;
    room.benchSpot = GameObject::Create(game::NewAquariumsManager::BenchSpotName);
    // The same position that the records in the offline tests store for their tanks.
    room.benchSpot->transform()->SetPosition(Vector3(0, 0.8f, 1.5f));

    GameObject* managers = GameObject::Create("Managers");
    room.saveIds = managers->AddComponent<game::GrabItemSaveList>();
    room.roster = managers->AddComponent<game::AquariumsManager>();
    room.factory = managers->AddComponent<game::NewAquariumsManager>();
    if (gameTemplates) {
        game::GameData& data = game::GameData::Shared();
        game::TankTemplates::RegisterAll(data);
        game::ItemModels::RegisterAll(data);
        game::FishTemplates::RegisterAll(data);
        room.factory->listOfAquariumToBuyFromShop = game::TankTemplates::TemplateNames(data);
    } else {
        // Pushed in type order, so a template's index in the list equals its tank type.
        for (int type = 0; type < 5; ++type) room.factory->listOfAquariumToBuyFromShop.push_back(TankTemplate(type));
    }
    room.factory->aquariumsManager = room.roster;
    {
        // The scope stays open until the editor has both of its material fields, and closes before
        // the save manager is added.
        engine::BuildScope build;
        room.editor = managers->AddComponent<game::AquariumEditorManager>();
        room.editor->groundMaterialList = SoilMaterials();
        room.editor->dirtyFilterMaterial = DirtyFilterMaterial();
    }
    // Added last, when the roster and factory it points to already exist. Loading or saving has to
    // wait until both pointers are set.
    room.saves = managers->AddComponent<game::DesignerSaveManager>();
    room.saves->aquariumsManager = room.roster;
    room.saves->newAquariumsManager = room.factory;
    return room;
}

// Bypasses the shop: instantiates the kit's template directly and enters it in the roster. The
// type must be 0 to 4, the range registered above. The zero-length tick runs one frame for the
// whole runtime, so other objects in the room step too.
game::TankController* AddTank(Room& room, int type) {
    GameObject* go = Runtime::Get().Instantiate(TankTemplate(type), Vector3(), engine::Quaternion::identity());
    room.roster->AddAquariumToList(go);
    Runtime::Get().Tick(0.0f);
    return go->GetComponent<game::TankController>();
}

// Asks the spawner for one fish more than it has: with 3 fish the target becomes 4. The species is
// set before the update that spawns it, and the result is taken from the end of the roamer list,
// where the newest fish is expected. The spawner keeps ownership.
game::SchoolChild* AddFish(game::TankController& tank, int species) {
    game::SchoolController* spawner = tank.GetSchoolController();
    spawner->addFishID = species;
    spawner->_childAmount = spawner->FishCount() + 1;
    spawner->UpdateFishAmount();
    return spawner->_roamers.back().get();
}

// Places an item the way a player would, without the grabbing. Returns null when the ID is unknown
// or is not a placeable item, or when its model cannot be instantiated.
game::GrabItem* AddPlaced(game::TankController& tank, const std::string& itemId, Vector3 holderPosition) {
    auto* item = game::GameData::Shared().FindItemAs<game::PlaceableItem>(itemId);
    if (!item) return nullptr;
    GameObject* holder = Runtime::Get().Instantiate(item->PhysicalRepresentation());
    if (!holder) return nullptr;
    holder->transform()->SetParent(tank.transform(), false);
    holder->transform()->SetLocalPosition(holderPosition);
    auto* grab = holder->GetComponentInChildren<game::GrabItem>(true);
    // The asset must be assigned before Awake and Start, which are called by hand here so that the
    // item is set up before it joins the tank.
    grab->objectAssetItem = item;
    grab->Awake();
    grab->Start();
    // Kinematic, so physics does not make the item fall from the position just given.
    if (auto* body = grab->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    if (grab->isPlantObject) {
        if (auto* plant = grab->GetComponent<game::PlantManager>()) {
            plant->EnablePlantGrow();
            // Fills in the tank only if enabling growth left it unset.
            if (!plant->myAquarium) plant->myAquarium = &tank;
        }
    }
    // Registration comes last, once the item is parented, started and, for a plant, growing.
    tank.IsAquariumEmpty()->AddItemInAquarium(grab);
    return grab;
}

// Stocks the tank to the limits of its size definition, or with 10 of each when it has none. The
// contents depend only on the tank and the heater setting, so two fills of equal tanks can be
// compared.
void FillTank(game::TankController& tank, int heaterSetting) {
    const game::AquariumSO* size = tank.AquariumSO();
    const int fish = size ? size->maxFishCount : 10;
    const int plants = size ? size->maxPlantsCount : 10;
    const int decorations = size ? size->maxDecorationsCount : 10;
    for (int i = 0; i < fish; ++i) {
        game::SchoolChild* f = AddFish(tank, i % SpeciesPerTank);
        // Hunger cycles from 5 to 11 so that neighbouring fish differ and swapped values show up:
        // fish 9 gets 5 + 2 = 7.
        f->SetHungerLvl(5.0f + static_cast<float>(i % 7));
        // Rows of ten: fish 23 stands at x 0.03, z 0.02.
        f->transform()->SetLocalPosition(Vector3(0.01f * static_cast<float>(i % 10), 0.1f, 0.01f * static_cast<float>(i / 10)));
    }
    AddPlaced(tank, "filter_sponge", Vector3(-0.3f, 0.1f, 0.1f));
    AddPlaced(tank, "heater", Vector3(0.3f, 0.1f, 0.1f))->SetHeaterTemperature(heaterSetting);
    AddPlaced(tank, "thermometer", Vector3(0.3f, 0.2f, 0.1f));
    for (int i = 0; i < plants; ++i)
        AddPlaced(tank, "plant_echinodorus", Vector3(-0.2f + 0.02f * static_cast<float>(i), 0.02f, -0.05f));
    static const char* const kinds[] = {"shell_flat", "stone_big_red", "wood_tree_root", "sculpture_sunken_ship",
                                        "misc_amphora", "reef_brain_coral"};
    // Cycles through the six kinds while x keeps growing: decoration 7 is "stone_big_red" at x
    // -0.095.
    for (int i = 0; i < decorations; ++i)
        AddPlaced(tank, kinds[i % 6], Vector3(-0.2f + 0.015f * static_cast<float>(i), 0.02f, 0.05f));
}

}  // namespace persist_kit

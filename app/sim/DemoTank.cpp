#include "app/sim/DemoTank.h"

#include "app/sim/SimSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/aquarium/AquariumDeviceHolders.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/NewAquariumsManager.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolController.h"
#include "game/creatures/UseFishFood.h"
#include "game/data/GameData.h"
#include "game/scenes/ItemModels.h"

namespace sim {

namespace {

constexpr int kMediumTank = 2;
constexpr int kHeaterSetting = 24;

game::GrabItem* MakeModel(const std::string& id, engine::Transform* parent, std::string& error) {
    auto* item = game::GameData::Shared().FindItemAs<game::PlaceableItem>(id);
    if (!item) {
        error = "the content has no item " + id;
        return nullptr;
    }
    engine::GameObject* holder = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), parent);
    game::GrabItem* grab = holder ? holder->GetComponentInChildren<game::GrabItem>() : nullptr;
    if (!grab) error = "no model for " + id;
    return grab;
}

// A device goes onto its mount point of the tank, as buying one does: created on the mount, then
// made a part of the tank where it stands.
bool Install(game::TankController* tank, const std::string& id, engine::GameObject* mount, std::string& error) {
    if (!mount) {
        error = "the tank has no mount point for " + id;
        return false;
    }
    game::GrabItem* grab = MakeModel(id, mount->transform(), error);
    if (!grab) return false;
    tank->IsAquariumEmpty()->AddItemInAquarium(grab);
    engine::GameObject* model = grab->GetGrabItemHolder() ? grab->GetGrabItemHolder() : grab->gameObject();
    model->transform()->SetParent(tank->transform(), true);
    if (auto* heater = grab->GetComponent<game::HeaterManager>()) {
        heater->SetNewHeaterTemperature(kHeaterSetting);
        heater->StartGiveTemperature();
    }
    return true;
}

// A decoration or plant dropped into the tank at a local position, then confirmed and registered as
// placement does.
bool Place(game::TankController* tank, const std::string& id, const engine::Vector3& at, float yaw,
           std::string& error) {
    game::GrabItem* grab = MakeModel(id, tank->transform(), error);
    if (!grab) return false;
    engine::GameObject* holder = grab->GetGrabItemHolder() ? grab->GetGrabItemHolder() : grab->gameObject();
    holder->transform()->SetLocalPosition(at);
    holder->transform()->SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
    grab->SetIsPlaced();
    tank->IsAquariumEmpty()->AddItemInAquarium(grab);
    if (auto* plant = grab->GetComponent<game::PlantManager>()) plant->EnablePlantGrow();
    return true;
}

// A new tank of size `tankId` on the bench with its filter, heater and thermometer installed.
game::TankController* NewEquippedTank(SimSession& session, int tankId, std::string& error) {
    auto* factory = engine::FindObjectOfType<game::NewAquariumsManager>();
    if (!factory) {
        error = "the game scene has no tank factory";
        return nullptr;
    }
    engine::GameObject* object = factory->BuyNewAquariumFromShop(tankId);
    game::TankController* tank = object ? object->GetComponent<game::TankController>() : nullptr;
    if (!tank) {
        error = "the tank could not be made (is there already one on the bench?)";
        return nullptr;
    }
    session.RunFrames(2);  // the tank starts and fills with water

    auto* holders = tank->IsAquariumEmpty()->DeviceHolders();
    if (!holders) {
        error = "the tank has no device mounts";
        return nullptr;
    }
    if (!Install(tank, "filter_hang_on", holders->FilterHolder(), error) ||
        !Install(tank, "heater", holders->HeaterHolder(), error) ||
        !Install(tank, "thermometer", holders->ThermometerHolder(), error))
        return nullptr;
    return tank;
}

// Adds `count` fish of the species of fish item `id`, one a frame, as stocking does.
bool Stock(SimSession& session, game::TankController* tank, const std::string& id, int count, std::string& error) {
    game::SchoolController* school = tank->GetSchoolController();
    game::GameData& data = game::GameData::Shared();
    const game::FishScriptable* species = data.FindFishByItem(data.FindItem(id));
    if (!species) {
        error = "the content has no species for " + id;
        return false;
    }
    for (int i = 0; i < count; ++i) {
        school->addFishID = species->idNumber;
        school->_childAmount = school->FishCount() + 1;
        session.RunFrames(1);
    }
    return true;
}

// A first meal, as the player gives one after stocking: carnivore flakes feed every stocked species.
void FirstMeal(game::TankController* tank) {
    if (game::UseFishFood* food = tank->UseFishFood()) food->PerformFeedingLogic(game::NutritionType::Carnivore, 1000.0f);
}

}  // namespace

const DemoStock& DefaultDemoStock() {
    static const DemoStock stock = {{"fish_guppy", 4}, {"fish_neon_tetra", 6}, {"fish_lambchop_rasbora", 6}};
    return stock;
}

game::TankController* BuildFullTank(SimSession& session, int tankId, std::string& error) {
    game::TankController* tank = NewEquippedTank(session, tankId, error);
    if (!tank) return nullptr;
    const game::AquariumSO* size = game::GameData::Shared().FindAquariumSO(tankId);
    const float w = size->innerWidth, d = size->innerDepth, y = size->innerHeight * 0.4f;
    const char* plants[] = {"plant_vallisneria", "plant_echinodorus", "plant_ludwigia", "plant_hygrophila"};
    const char* decorations[] = {"stone_big_red", "wood_tree_root_moss", "stone_medium_light_gray", "shell_scallop",
                                 "stone_small_round_gray", "wood_dry_branch", "stone_medium_conical", "shell_white",
                                 "misc_amphora", "stone_medium_dark_gray"};
    // Plants in two rows along the back, decorations in three rows in front of them.
    auto grid = [&](int count, int rows, float zBack, float zFront, auto idAt) {
        const int perRow = (count + rows - 1) / rows;
        for (int i = 0; i < count; ++i) {
            const int row = i / perRow, col = i % perRow;
            const float x = -w * 0.42f + w * 0.84f * (static_cast<float>(col) + 0.5f) / static_cast<float>(perRow);
            const float z = rows > 1 ? zBack + (zFront - zBack) * static_cast<float>(row) / static_cast<float>(rows - 1) : zBack;
            if (!Place(tank, idAt(i), engine::Vector3(x, y, z), static_cast<float>(i * 37 % 360), error)) return false;
        }
        return true;
    };
    if (!grid(size->maxPlantsCount, 2, d * 0.32f, d * 0.18f, [&](int i) { return plants[i % 4]; }) ||
        !grid(size->maxDecorationsCount, 3, d * 0.05f, -d * 0.3f, [&](int i) { return decorations[i % 10]; }))
        return nullptr;
    session.RunFrames(static_cast<int>(10.0f / SimSession::FrameSeconds));
    // The species that thrive at the heater's setting.
    const char* fish[] = {"fish_guppy", "fish_neon_tetra", "fish_lambchop_rasbora"};
    for (int i = 0; i < 3; ++i) {
        const int count = size->maxFishCount / 3 + (i < size->maxFishCount % 3 ? 1 : 0);
        if (!Stock(session, tank, fish[i], count, error)) return nullptr;
    }
    FirstMeal(tank);
    session.RunFrames(120);
    return tank;
}

game::TankController* BuildDemoTank(SimSession& session, std::string& error, const DemoStock& stock) {
    game::TankController* tank = NewEquippedTank(session, kMediumTank, error);
    if (!tank) return nullptr;

    struct Placed {
        const char* id;
        engine::Vector3 at;
        float yaw;
    };
    const float y = 0.18f;
    // Tall plants along the back, rocks and wood in the middle ground, a shell in front; spaced so no
    // two are dropped onto each other.
    const Placed layout[] = {
        {"plant_vallisneria", {-0.30f, y, 0.10f}, 0},     {"plant_echinodorus", {-0.12f, y, 0.11f}, 20},
        {"plant_ludwigia", {0.10f, y, 0.11f}, 0},         {"plant_hygrophila", {0.27f, y, 0.08f}, 40},
        {"stone_big_red", {-0.20f, y, -0.02f}, 25},       {"wood_tree_root_moss", {0.05f, y, 0.0f}, -15},
        {"stone_medium_light_gray", {0.22f, y, -0.06f}, 60}, {"stone_small_round_gray", {-0.05f, y, -0.10f}, 0},
        {"shell_scallop", {0.14f, y, -0.11f}, 30},
    };
    for (const Placed& p : layout)
        if (!Place(tank, p.id, p.at, p.yaw, error)) return nullptr;

    // The heater brings the water up to its setting before the fish go in.
    session.RunFrames(static_cast<int>(10.0f / SimSession::FrameSeconds));

    for (const auto& [id, count] : stock)
        if (!Stock(session, tank, id, count, error)) return nullptr;
    FirstMeal(tank);
    // Let the fish swim off.
    session.RunFrames(120);
    return tank;
}

}  // namespace sim

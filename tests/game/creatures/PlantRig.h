#pragma once
// A plant for the creature tests: a species that likes 20..28 °C with one level row, and a placed
// fresh-water plant of it in a test tank, ready to grow once the caller enables it.
#include "engine/core/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/InspectItem.h"
#include "game/creatures/PlantManager.h"
#include "game/data/PlantScriptable.h"
#include "tests/game/creatures/CreatureRig.h"

namespace game::testing {

inline void SetUpWarmthPlant(PlantScriptable& species) {
    species.name = "TestPlant";
    species.minTemperature = 20;
    species.maxTemperature = 28;
    LevelUpData l1;
    l1.level = 1;
    l1.perLevelSize = 0.5f;
    species.levelUpData = {l1};
    species.RecalculateSatisfactionData();
}

inline PlantManager* PlacePlant(TankRig& rig, PlantScriptable& species) {
    engine::BuildScope build;
    engine::GameObject* go = engine::GameObject::Create("Plant", rig.tankObject->transform());
    go->AddComponent<engine::MeshRenderer>(engine::Material::Create("Lit", "Leaf"));
    go->AddComponent<InspectItem>();
    go->AddComponent<GrabItem>()->waterType = "F";
    PlantManager* plant = go->AddComponent<PlantManager>();
    plant->plantScriptable = &species;
    return plant;
}

}  // namespace game::testing

#pragma once
// Small builders shared by the tank tests: placed objects made from real catalogue items, and a bare
// tank (controller + contents tracker) without the full template.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/aquarium/EnableInspectorAction.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/InspectItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/aquarium/ThermometerManager.h"
#include "game/data/GameData.h"

namespace tanktest {

inline game::PlaceableItem* Item(const std::string& id) {
    return game::GameData::Shared().FindItemAs<game::PlaceableItem>(id);
}

// A holder with the item object as its first child carrying GrabItem (and the device parts the
// item's kind has), like the item models.
inline game::GrabItem* MakePlaced(const std::string& id, engine::Transform* parent = nullptr) {
    engine::BuildScope build;
    game::PlaceableItem* item = Item(id);
    auto* holder = engine::GameObject::Create(id + " holder", parent);
    auto* object = engine::GameObject::Create(id, holder->transform());
    auto* grab = object->AddComponent<game::GrabItem>();
    grab->objectAssetItem = item;
    if (item) grab->baseItemName = item->baseItemName;
    if (grab->baseItemName == "heater") {
        object->AddComponent<game::HeaterManager>();
        object->AddComponent<game::EnableInspectorAction>();
        object->AddComponent<game::InspectItem>();
    } else if (grab->baseItemName == "thermometer") {
        object->AddComponent<game::ThermometerManager>();
    } else if (grab->baseItemName == "filter") {
        object->AddComponent<game::EnableInspectorAction>();
    }
    return grab;
}

struct BareTank {
    engine::GameObject* object = nullptr;
    game::TankController* controller = nullptr;
    game::IsAquariumEmpty* contents = nullptr;
};

inline BareTank MakeBareTank(const std::string& tankItemId = "tank_small") {
    engine::BuildScope build;
    BareTank t;
    t.object = engine::GameObject::Create("Tank");
    t.contents = t.object->AddComponent<game::IsAquariumEmpty>();
    t.controller = game::TankController::AddTo(t.object);
    game::TankController::Parts parts;
    parts.isAquariumEmpty = t.contents;
    if (auto* item = game::GameData::Shared().FindItemAs<game::AquariumPlaceableItem>(tankItemId)) {
        parts.aquariumPlaceableItem = item;
        parts.aquariumDefinitionScriptableObj = item->aquariumSO;
    }
    t.controller->Wire(std::move(parts));
    return t;
}

}  // namespace tanktest

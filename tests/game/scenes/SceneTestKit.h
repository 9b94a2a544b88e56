#pragma once
// Builds real tanks and item models from the content, headless.
#include <string>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/GrabItem.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/FishTemplates.h"
#include "game/data/GameData.h"
#include "game/scenes/ItemModels.h"
#include "game/scenes/TankTemplates.h"

namespace scenetest {

constexpr float Frame = 1.0f / 60.0f;

inline void RegisterContent() {
    auto& data = game::GameData::Shared();
    game::TankTemplates::RegisterAll(data);
    game::ItemModels::RegisterAll(data);
    game::FishTemplates::RegisterAll(data);
}

inline void RunFor(float seconds) { engine::HeadlessRunner(Frame).RunSeconds(seconds); }

inline game::TankController* MakeTank(int aquariumId, const engine::Vector3& at = {}) {
    const game::AquariumSO* size = game::GameData::Shared().FindAquariumSO(aquariumId);
    engine::GameObject* tank = engine::Runtime::Get().Instantiate(game::TankTemplates::TemplateName(*size), at,
                                                                  engine::Quaternion::identity());
    return tank ? tank->GetComponent<game::TankController>() : nullptr;
}

// A decoration made from its model template, put into the tank at a local position and marked placed
// and registered, as placement confirmation does.
inline game::GrabItem* PlaceItem(game::TankController* tank, const std::string& itemId, const engine::Vector3& localPosition) {
    auto* item = game::GameData::Shared().FindItemAs<game::PlaceableItem>(itemId);
    engine::GameObject* holder = engine::Runtime::Get().Instantiate(game::ItemModels::TemplateNameFor(*item), tank->transform());
    holder->transform()->SetLocalPosition(localPosition);
    auto* grab = holder->GetComponentInChildren<game::GrabItem>();
    grab->SetIsPlaced();
    tank->IsAquariumEmpty()->AddItemInAquarium(grab);
    return grab;
}

// World height of the soil straight below a point.
inline float SoilHeightBelow(const engine::Vector3& p) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(p + engine::Vector3(0, 1, 0), engine::Vector3(0, -1, 0), hit, 5.0f,
                                  engine::LayerMask::Bit(game::Layer::AquariumBackground))) {
        return -1000.0f;
    }
    return hit.point.y;
}

}  // namespace scenetest

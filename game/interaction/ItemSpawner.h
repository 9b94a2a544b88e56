#pragma once
// A set of spawn points; new items appear at the first one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class ItemSpawner : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> spawnerArray;

    // Position of the first spawn point; with none, the spawner's own position (and an error).
    engine::Vector3 GetNextSpawnPoint() const;
};

}  // namespace game

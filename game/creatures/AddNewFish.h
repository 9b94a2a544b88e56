#pragma once
// The fish thrown into the bench tank. Registering it creates the school fish at once (enabling an
// empty tank's spawner); the school fish rides along with the falling object until it passes just
// under the full water line, where the object stops, splashes and removes itself, and the school
// fish swims off to a waypoint of its own.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace game {

class SchoolChild;
class SchoolController;
class TankController;

class AddNewFish : public engine::Component {
public:
    static constexpr float SpawnDepthBelowFullWater = 0.05f;
    static constexpr float SplashLifetime = 4.0f;  // the splash object is removed after this

    // Fields in declaration order.
    std::string waterHitParticleSystem = "WaterSplashParticle";  // template name
    int32_t fishID = 0;
    engine::Ref<game::SchoolChild> newFishSchoolChild;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> currentAquarium;
    engine::Ref<game::TankController> currentAquariumSetCamera;
    engine::Ref<game::SchoolController> schoolController;
    bool addOnce = true;
    int32_t fishCost = 0;       // not read by any rule
    std::string fishWaterType;  // not read by any rule
    bool wasInitialized = false;
    bool _isSpawningInAquarium = false;
    engine::Vector3 fishSpawnPosition{};
    static constexpr float fishSpawnDistance = 0.1f;  // not read by any rule

    void Start() override;
    void Update() override;

    // Once: the rigid body and the bench tank.
    void Initialize();
    void RegisterFish();

private:
    void PlaceSchoolFish();
    engine::Routine SplashRoutine();
};

}  // namespace game

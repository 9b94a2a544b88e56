/*
 * Brings a new fish into the bench tank by pairing a falling object with a school fish. Initialize
 * finds the tank, which RegisterFish needs to reach the spawner and obtain the school fish. Update
 * then copies the object's pose onto that fish until the object sinks past fishSpawnPosition, when
 * SplashRoutine takes over, releases the fish and destroys the object.
 */
#include "game/creatures/AddNewFish.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/aquarium/DesignerBenchEMpty.h"
#include "game/aquarium/TankController.h"
#include "game/aquarium/WaterManager.h"
#include "game/creatures/CreatureSounds.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"

namespace game {

void AddNewFish::Initialize() {
    // Start calls this too, so a call made before it must not be repeated.
    if (wasInitialized) return;
    wasInitialized = true;
    rb = GetComponent<engine::Rigidbody>();
    currentAquarium = DesignerBenchEMpty::DesignerAquarium;
    currentAquariumSetCamera = DesignerBenchEMpty::DesignerAquariumScript;
}

void AddNewFish::RegisterFish() {
    TankController* tank = currentAquariumSetCamera.get();
    SchoolController* spawner = tank ? tank->GetSchoolController() : nullptr;
    if (!spawner && currentAquarium) spawner = currentAquarium->GetComponentInChildren<SchoolController>(true);
    schoolController = spawner;
    if (!spawner) return;
    spawner->addFishID = fishID;
    if (spawner->enabled()) {
        spawner->_childAmount += 1;
    } else {
        spawner->SetEnabled(true);
        // If enabling has already left fish in the tank, no other is added and newFishSchoolChild
        // is not set here.
        if (spawner->FishCount() > 0) return;
    }
    newFishSchoolChild = spawner->IncreaseFishAmount();
}

void AddNewFish::Start() {
    Initialize();
    const TankController* tank = currentAquariumSetCamera.get();
    const WaterManager* water = tank ? tank->GetWaterManagerScript() : nullptr;
    if (const engine::Transform* full = water ? water->TopOfAquariumFullTransform() : nullptr) {
        fishSpawnPosition = full->position() - engine::Vector3(0.0f, SpawnDepthBelowFullWater, 0.0f);
    }
}

void AddNewFish::PlaceSchoolFish() {
    SchoolChild* fish = newFishSchoolChild.get();
    if (!fish) return;
    fish->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    fish->GetAndSetStartCurrentFishSize();
}

void AddNewFish::Update() {
    if (!_isSpawningInAquarium) PlaceSchoolFish();
    // addOnce lets the splash start a single time, though the object stays below the line until it
    // is destroyed.
    if (addOnce && transform()->position().y < fishSpawnPosition.y) {
        addOnce = false;
        if (engine::Rigidbody* body = rb.get()) body->SetIsKinematic(true);
        CreatureSounds::PlaySound("WaterSplash");
        StartCoroutine(SplashRoutine());
    }
}

engine::Routine AddNewFish::SplashRoutine() {
    _isSpawningInAquarium = true;
    co_await engine::NextFrame();
    // One last placement, since Update stops placing the fish once _isSpawningInAquarium is set.
    // The waypoint is chosen after it, so the fish leaves from where the object stopped.
    PlaceSchoolFish();
    const engine::Vector3 p = transform()->position();
    const TankController* tank = currentAquariumSetCamera.get();
    // The splash appears at the tank's flush height, or at the object's own height when there is
    // no tank.
    const float flush = tank ? tank->GetFlushHeight() : p.y;
    engine::GameObject* splash = engine::Runtime::Get().Instantiate(
        waterHitParticleSystem, engine::Vector3(p.x, flush, p.z), transform()->rotation());
    if (splash) {
        splash->SetActive(true);
        if (auto* particles = splash->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
        engine::Destroy(splash, SplashLifetime);
    }
    if (SchoolChild* fish = newFishSchoolChild.get()) fish->SetRandomWaypoint();
    engine::Destroy(gameObject());
}

}  // namespace game

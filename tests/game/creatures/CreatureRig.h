#pragma once
// Small scenes for the creature tests: a tank (controller, contents tracker, spawner) with test
// species of known numbers, optional glass box, soil and water volume, and a frame driver that moves
// the fixed UTC clock along with the frames.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "game/aquarium/EnableInspectorAction.h"
#include "game/aquarium/GameLayers.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/data/FishScriptable.h"
#include "game/data/ItemCategory.h"

namespace game::testing {

// A fish species with a three-row level table (worth, size and stomach per level).
inline std::unique_ptr<FishScriptable> MakeSpecies(int idNumber, NutritionType diet = NutritionType::Omnivore) {
    auto s = std::make_unique<FishScriptable>();
    s->name = "TestFish" + std::to_string(idNumber);
    s->idNumber = idNumber;
    s->minSpeed = 0.05f;
    s->maxSpeed = 0.1f;
    s->minTemperature = 20;
    s->maxTemperature = 28;
    s->minPlants = 0;
    s->maxPlants = 10;
    s->minDecorations = 0;
    s->maxDecorations = 10;
    s->minFishAmount = 1;
    s->maxFishAmount = 10;
    s->nutritionType = diet;
    s->hungerPerHoursDecrease = 0.5f;
    s->secondsToDie = 600;
    LevelUpData l1;
    l1.level = 1;
    l1.requiredSatisfaction = 0;
    l1.perLevelWorth = 2.5f;
    l1.perLevelSize = 0.6f;
    l1.maxHunger = 100.0f;
    LevelUpData l2 = l1;
    l2.level = 2;
    l2.requiredSatisfaction = 100;
    l2.perLevelWorth = 3.5f;
    l2.perLevelSize = 0.8f;
    LevelUpData l3 = l2;
    l3.level = 3;
    l3.requiredSatisfaction = 200;
    l3.perLevelSize = 1.0f;
    s->levelUpData = {l1, l2, l3};
    s->RecalculateSatisfactionData();
    return s;
}

// Registers "RigFish/<n>" for each species: a fish with a kinematic body, a trigger box and a
// "Model" child with a swim clip, like the game's own fish.
inline void RegisterRigTemplates(const std::vector<FishScriptable*>& species) {
    for (FishScriptable* s : species) {
        engine::Runtime::Get().RegisterTemplate("RigFish/" + std::to_string(s->idNumber), [s] {
            engine::GameObject* root = engine::GameObject::Create("Fish " + s->name);
            root->SetTag("Fish");
            root->SetLayer(game::Layer::BaseItem);
            auto* body = root->AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            auto* box = root->AddComponent<engine::BoxCollider>(engine::Vector3(0.01f, 0.02f, 0.05f));
            box->SetIsTrigger(true);
            auto* fish = root->AddComponent<SchoolChild>();
            fish->fishSetup = s;
            fish->fishID = s->idNumber;
            fish->fishWaterType = "F";
            engine::GameObject* model = engine::GameObject::Create("Model", root->transform());
            auto* anim = model->AddComponent<engine::Animation>(engine::AnimationClip::FishSwim(0.2f, "Swim"));
            anim->AddClip(engine::AnimationClip::FishSwim(0.4f, "SlowSwim"), "SlowSwim");
            return root;
        });
    }
}

// A tank at the origin: controller, contents tracker, spawner child with a swim box. Held by refs;
// the runtime owns the objects.
struct TankRig {
    engine::Ref<engine::GameObject> tankObject;
    engine::Ref<TankController> tank;
    engine::Ref<IsAquariumEmpty> contents;
    engine::Ref<SchoolController> spawner;

    static TankRig Create(int speciesCount, const engine::Vector3& swimBox = {0.6f, 0.3f, 0.3f}) {
        TankRig rig;
        engine::GameObject* go = engine::GameObject::Create("Tank");
        rig.tankObject = go;
        rig.contents = go->AddComponent<IsAquariumEmpty>();
        rig.tank = TankController::AddTo(go);
        engine::GameObject* sp = engine::GameObject::Create("FishSpawner", go->transform());
        sp->transform()->SetLocalPosition(engine::Vector3(0, 0.2f, 0));
        rig.spawner = sp->AddComponent<SchoolController>();
        rig.spawner->setCameraToPosition = rig.tank.get();
        rig.spawner->_childAmount = 0;
        rig.spawner->_spawnSphereDimensions = swimBox;
        rig.spawner->_waypointDistance = 0.1f;
        for (int i = 0; i < speciesCount; ++i) rig.spawner->fishTemplates.push_back("RigFish/" + std::to_string(i));
        TankController::Parts parts;
        parts.isAquariumEmpty = rig.contents.get();
        parts.schoolController = rig.spawner.get();
        rig.tank->Wire(std::move(parts));
        rig.tank->SetCurrentTemperature(24.0f);
        return rig;
    }

    // Changes one part of the tank's wiring, as a template would have set it.
    template <class Change>
    void Rewire(Change change) {
        TankController::Parts parts = tank->GetParts();
        change(parts);
        tank->Wire(std::move(parts));
    }

    // The tank's tally has one entry per species template (the controller sizes it at start).
    void SizeTally() {
        if (tank->FishInAquariumList().size() != spawner->fishTemplates.size())
            tank->ResetFishTally(static_cast<int>(spawner->fishTemplates.size()));
    }

    // A filter that works and a heater that holds the temperature where it is.
    void AddFilterAndHeater() {
        auto* filter = engine::GameObject::Create("Filter", tankObject->transform())->AddComponent<EnableInspectorAction>();
        contents->filterEnabledInspectorActionList.emplace_back(filter);
        auto* heater = engine::GameObject::Create("Heater", tankObject->transform())->AddComponent<EnableInspectorAction>();
        contents->heaterEnabledInspectorActionList.emplace_back(heater);
    }
    void RemoveFilter() { contents->filterEnabledInspectorActionList.clear(); }

    // Adds `count` fish of `species` at once (the spawner's own path, one call per fish).
    std::vector<SchoolChild*> AddFish(int species, int count) {
        SizeTally();
        std::vector<SchoolChild*> out;
        spawner->addFishID = species;
        for (int i = 0; i < count; ++i) {
            spawner->_childAmount = spawner->FishCount() + 1;
            out.push_back(spawner->IncreaseFishAmount());
        }
        return out;
    }
};

// Ticks frames of `dt` and keeps the fixed UTC clock in step with game time.
struct FrameDriver {
    float dt = 1.0f / 60.0f;
    explicit FrameDriver(float frameSeconds = 1.0f / 60.0f) : dt(frameSeconds) {
        engine::Clock::SetFixed(engine::DateTime::FromParts(2026, 3, 1, 12, 0, 0));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Clock::Advance(engine::TimeSpan::FromSeconds(dt));
            engine::Runtime::Get().Tick(dt);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s / dt + 0.5f)); }
};

}  // namespace game::testing

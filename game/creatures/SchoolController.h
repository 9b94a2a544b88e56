#pragma once
// The fish spawner of one tank: owns the tank's fish list, adds or removes one fish per frame until
// the list matches the target count, and drives every fish's update. Its box (centred on the
// spawner, _spawnSphereDimensions in size) is where the fish pick their waypoints.
//
// Every frame: _newDelta = frame time (× _updateDivisor when above 1), UpdateFishAmount(), then
// PerformUpdate() of every fish whose object is active, in list order; the length is re-read at
// each step, so a fish removed during the walk shifts the later ones.
//
// Two ways out: RemoveFish() (target lowered) destroys the newest fish and leaves the per-species
// tally alone; RemoveFish(fish) (a fish sold) lowers the tally and the target and leaves the object
// to the caller.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/aquarium/TankFish.h"

namespace game {

class SchoolChild;
class TankController;

class SchoolController : public TankFish {
public:
    // Fields in declaration order; the tank templates replace the defaults.
    bool spawnFishRandom = false;
    // One fish template name per species; the index is the species number.
    std::vector<std::string> fishTemplates;
    int32_t _childAmount = 250;
    engine::Vector3 _spawnSphereDimensions{};
    float _minDamping = 1.0f;
    float _maxDamping = 2.0f;
    float _waypointDistance = 1.0f;
    float _minAnimationSpeed = 2.0f;
    float _maxAnimationSpeed = 4.0f;
    float _randomPositionTimerMax = 10.0f;  // not used by any rule
    float _randomPositionTimerMin = 4.0f;   // not used by any rule
    float _acceleration = 0.025f;
    float _brake = 0.01f;
    bool _autoRandomPosition = false;  // not used by any rule
    std::vector<engine::Ref<SchoolChild>> _roamers;
    bool _avoidance = false;
    float _avoidAngle = 0.35f;
    float _avoidDistance = 1.0f;
    float _avoidSpeed = 75.0f;
    float _stopDistance = 0.5f;
    float _stopSpeedMultiplier = 2.0f;
    uint32_t _avoidanceMask = engine::LayerMask::Everything;
    int32_t _updateDivisor = 1;
    float _newDelta = 0.0f;
    int32_t addFishID = 0;
    engine::Ref<game::TankController> setCameraToPosition;
    int32_t numberOfFramesToAvoidFromRaycast = 0;

    void Update() override;

    // At most one fish in or out per call; a negative target does nothing. Asks for a HUD refresh.
    void UpdateFishAmount();
    // The new fish if the target exceeds the count, else nullptr. Asks for a HUD refresh.
    SchoolChild* IncreaseFishAmount();
    void RemoveFish(SchoolChild* fish);

    // Live fish of the list, oldest first (entries whose object is gone are skipped).
    std::vector<SchoolChild*> Fish() const override;
    int FishCount() const override { return static_cast<int>(_roamers.size()); }
    int SpeciesTemplateCount() const override { return static_cast<int>(fishTemplates.size()); }
    float FishValue() const override;
    void CheckFishWaterType(const std::string& waterType) override;

private:
    SchoolChild* AddFish();
    void RemoveFish();
    void RecomputeTankValue();
};

}  // namespace game

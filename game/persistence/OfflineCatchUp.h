#pragma once
// The replay of one tank's time away, in one-second steps: each step moves the water toward its
// target, then runs the life step of every fish of the spawner's list (by index, the list re-read
// at each fish) and of every plant taken at the start. The last step is the remainder below one
// second. The tank's catch-up routine runs a batch of steps per frame; tests and tools may run
// them in any slices, with the same end state.
#include <vector>

#include "engine/core/Ref.h"

namespace game {

class PlantManager;
class SetCameraToPosition;

class OfflineCatchUp {
public:
    // Takes the target temperature (the first heater's setting whether or not it is on, else 14)
    // and the tank's plants now. Seconds of zero or less replay nothing.
    OfflineCatchUp(SetCameraToPosition& tank, double seconds);

    bool Done() const { return secondsLeft_ <= 0.0; }
    // Runs up to `steps` steps; returns how many ran (fewer once the time is used up, or the tank
    // is gone).
    long Run(long steps);
    // Share of the time replayed, 0..1 (1 for nothing to replay).
    float Progress() const;
    double SecondsLeft() const { return secondsLeft_; }
    double TotalSeconds() const { return totalSeconds_; }
    float TargetTemperature() const { return targetTemperature_; }

private:
    void Step();

    engine::Ref<SetCameraToPosition> tank_;
    // Seconds are counted in double: in float, a year away stops shrinking by 1 per step.
    double secondsLeft_ = 0.0;
    double totalSeconds_ = 0.0;
    float targetTemperature_ = 14.0f;
    std::vector<engine::Ref<PlantManager>> plants_;
};

}  // namespace game

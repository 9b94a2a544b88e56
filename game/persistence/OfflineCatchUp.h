#pragma once
// The replay of one tank's time away, in one-second steps: each step moves the water toward its
// target, then runs the life step of every fish of the spawner's list (by index, the list re-read
// at each fish) and of every plant taken at the start. The last step is the remainder below one
// second. Tests and tools may run the steps in any slices, with the same end state.
//
// In the game every loaded tank's catch-up routine joins the load's catch-up: each frame a tank runs
// at least MinStepsPerFrame steps, then more in batches of that size while its share of the frame
// budget lasts (the budget divided among the tanks still catching up), so a long absence replays at
// the machine's speed and the loading screen keeps being drawn. The load's progress is the time
// replayed over the time to replay of every tank that joined; the loading ends when the last one
// leaves.
#include <vector>

#include "engine/core/Ref.h"

namespace game {

class PlantManager;
class TankController;

class OfflineCatchUp {
public:
    // Takes the target temperature (the first heater's setting whether or not it is on, else 14)
    // and the tank's plants now. Seconds of zero or less replay nothing.
    OfflineCatchUp(TankController& tank, double seconds);

    ~OfflineCatchUp();
    OfflineCatchUp(const OfflineCatchUp&) = delete;
    OfflineCatchUp& operator=(const OfflineCatchUp&) = delete;

    bool Done() const { return secondsLeft_ <= 0.0; }
    // Runs up to `steps` steps; returns how many ran (fewer once the time is used up, or the tank
    // is gone).
    long Run(long steps);
    // Share of the time replayed, 0..1 (1 for nothing to replay).
    float Progress() const;
    double SecondsLeft() const { return secondsLeft_; }
    double TotalSeconds() const { return totalSeconds_; }
    float TargetTemperature() const { return targetTemperature_; }

    // ---- the load's catch-up, every tank together ----
    static constexpr long MinStepsPerFrame = 250;
    // Of a frame of 1/30 s: the rest draws the loading screen.
    static constexpr double DefaultFrameBudgetSeconds = 0.024;
    // Seconds of a frame every catch-up together may use; 0 runs exactly MinStepsPerFrame a frame.
    static void SetFrameBudget(double seconds);
    static double FrameBudget();
    void Join();
    // This frame's steps (see above): at least minSteps, then, from the second frame on, batches of
    // minSteps within the tank's share of the budget. Returns how many ran.
    long RunFrame(long minSteps = MinStepsPerFrame);
    // Leaves the load; true when no other tank is still catching up (the loading may end).
    bool Leave();
    // Time replayed over time to replay, every tank that joined since the load began (1 for none).
    static float LoadProgress();

private:
    void Step();

    engine::Ref<TankController> tank_;
    // Seconds are counted in double: in float, a year away stops shrinking by 1 per step.
    double secondsLeft_ = 0.0;
    double totalSeconds_ = 0.0;
    float targetTemperature_ = 14.0f;
    std::vector<engine::Ref<PlantManager>> plants_;
    bool joined_ = false;
    long framesRun_ = 0;
};

}  // namespace game

/*
 * Replays a tank's absence in steps of at most one second, each updating water, then fish, then
 * plants. Joined catch-ups share one load state, which splits the frame budget between them and
 * yields a common progress value. Join and Leave bracket a catch-up's part in that state, and
 * RunFrame advances it once per frame.
 */
#include "game/persistence/OfflineCatchUp.h"

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "game/aquarium/HeaterManager.h"
#include "game/aquarium/IsAquariumEmpty.h"
#include "game/aquarium/TankController.h"
#include "game/creatures/PlantManager.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"
#include "game/session/SavedValueBetweenScenes.h"

namespace game {

namespace {

// The load's catch-up: the tanks still replaying, and the time of those that have finished.
struct Load {
    std::vector<const OfflineCatchUp*> running;
    double finishedSeconds = 0.0;
    double budget = OfflineCatchUp::DefaultFrameBudgetSeconds;
};
Load g_load;
engine::StaticReset g_reset([] { g_load = Load{}; });

}  // namespace

// A negative absence becomes zero and is done at once. The target temperature and the plant list
// are taken once here and hold for the whole replay; without a working heater the target is the
// minimum water temperature.
OfflineCatchUp::OfflineCatchUp(TankController& tank, double seconds)
    : tank_(&tank), secondsLeft_(std::max(0.0, seconds)), totalSeconds_(secondsLeft_) {
    targetTemperature_ = TankController::MinWaterTemperature;
    IsAquariumEmpty* contents = tank.IsAquariumEmpty();
    if (contents && contents->CheckAnyHeaterWorkInAquarium()) {
        const std::vector<engine::GameObject*> heaters = contents->GetHeaterObjects();
        if (!heaters.empty())
            if (auto* heater = heaters.front()->GetComponent<HeaterManager>())
                targetTemperature_ = static_cast<float>(heater->currentHeaterTemperature);
    }
    if (contents)
        for (PlantManager* p : contents->GetPlants()) plants_.emplace_back(p);
}

// Leaving here keeps the shared list from holding a pointer to a destroyed catch-up.
OfflineCatchUp::~OfflineCatchUp() { Leave(); }

void OfflineCatchUp::SetFrameBudget(double seconds) { g_load.budget = std::max(0.0, seconds); }
double OfflineCatchUp::FrameBudget() { return g_load.budget; }

void OfflineCatchUp::Join() {
    if (joined_) return;
    joined_ = true;
    g_load.running.push_back(this);
}

// Returns true only for the last joined catch-up to leave, so exactly one caller per load learns
// that all are finished; a repeated call returns false.
bool OfflineCatchUp::Leave() {
    if (!joined_) return false;
    joined_ = false;
    auto& running = g_load.running;
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
    // The finished time stays in the sum, so the common progress does not fall back when a tank
    // leaves.
    g_load.finishedSeconds += totalSeconds_;
    if (!running.empty()) return false;
    g_load.finishedSeconds = 0.0;  // the next load starts from nothing
    return true;
}

// Weighs tanks by their absence: one finished with 100 seconds and one with 100 of 300 left give
// 300 / 400 = 0.75. With nothing to replay the result is 1.
float OfflineCatchUp::LoadProgress() {
    double total = g_load.finishedSeconds, replayed = g_load.finishedSeconds;
    for (const OfflineCatchUp* c : g_load.running) {
        total += c->totalSeconds_;
        replayed += c->totalSeconds_ - c->secondsLeft_;
    }
    return total > 0.0 ? static_cast<float>(replayed / total) : 1.0f;
}

long OfflineCatchUp::RunFrame(long minSteps) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    long ran = Run(minSteps);
    // The frame that restores the tanks has no time to spare, and the tanks restored after this one
    // have not joined yet: the budget counts from the next frame, when all share it.
    if (g_load.budget <= 0.0 || framesRun_++ == 0) return ran;
    // A budget of 0.008 seconds with four running tanks gives each 0.002; the lower bound of one
    // avoids dividing by zero when none has joined.
    const double share = g_load.budget / static_cast<double>(std::max<size_t>(1, g_load.running.size()));
    // The clock started before the first Run, so those steps use up part of the share. It is read
    // only between runs, so the last one may exceed it.
    while (!Done() && tank_ && std::chrono::duration<double>(Clock::now() - start).count() < share)
        ran += Run(minSteps);
    return ran;
}

long OfflineCatchUp::Run(long steps) {
    long ran = 0;
    while (ran < steps && !Done() && tank_) {
        Step();
        ++ran;
    }
    return ran;
}

float OfflineCatchUp::Progress() const {
    return totalSeconds_ > 0.0 ? static_cast<float>((totalSeconds_ - secondsLeft_) / totalSeconds_) : 1.0f;
}

void OfflineCatchUp::Step() {
    TankController& tank = *tank_;
    // The last step takes the remainder: 2.5 seconds run as 1, 1 and 0.5.
    const float step = static_cast<float>(std::min(secondsLeft_, 1.0));
    secondsLeft_ = std::max(secondsLeft_ - 1.0, 0.0);

    const int speedFactor = SavedValueBetweenScenes::SpeedAcceleration;
    tank.UpdateWaterTemperature(step, targetTemperature_);
    if (SchoolController* spawner = tank.GetSchoolController()) {
        // The same life step as the frame's, with the tank as it is after this second's water.
        const FishTankFacts facts = FishTankFacts::Of(&tank);
        // The size is read again on each pass, so the loop stays within the list if an update
        // changes its length.
        for (size_t i = 0; i < spawner->_roamers.size(); ++i)
            if (SchoolChild* fish = spawner->_roamers[i].get()) fish->UpdateFishCondition(step, true, speedFactor, facts);
    }
    for (const engine::Ref<PlantManager>& plant : plants_)
        if (plant) plant->PerformSimulation(step, true, speedFactor);
}

}  // namespace game

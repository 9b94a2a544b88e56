/*
 * Steers a school by changing two settings of its spawner and handing fish a waypoint, then lets a
 * coroutine put wandering values back once RestoreSeconds have passed. Both move methods apply the
 * gather settings before they set a waypoint, and nothing happens while no spawner is set.
 */
#include "game/creatures/MoveFish.h"

#include "engine/core/GameObject.h"
#include "game/creatures/SchoolChild.h"
#include "game/creatures/SchoolController.h"

namespace game {

void MoveFish::GatherSettings() {
    SchoolController* spawner = firstSchoolController.get();
    if (!spawner) return;
    spawner->_autoRandomPosition = false;
    spawner->_waypointDistance = GatherWaypointDistance;
}

void MoveFish::MoveAllFishToPosition(const engine::Vector3& position) {
    SchoolController* spawner = firstSchoolController.get();
    if (!spawner) return;
    GatherSettings();
    auto& list = spawner->_roamers;
    // Written as i + 1 so that an empty list does not wrap the unsigned size; with three entries,
    // 0 and 1 are visited.
    for (size_t i = 0; i + 1 < list.size(); ++i)
        if (SchoolChild* fish = list[i].get()) fish->SetNewWaypoint(position);
    if (_restore) StopCoroutine(_restore);
    _restore = StartCoroutine(RestoreTimer());
}

void MoveFish::MoveThatFishToPosition(SchoolChild* fish, const engine::Vector3& position) {
    if (!firstSchoolController || !fish) return;
    GatherSettings();
    fish->SetNewWaypoint(position);
    StartCoroutine(RestoreTimer());
}

std::vector<engine::Ref<SchoolChild>>* MoveFish::GetFishList() {
    SchoolController* spawner = firstSchoolController.get();
    return spawner ? &spawner->_roamers : nullptr;
}

engine::Routine MoveFish::RestoreTimer() {
    co_await engine::WaitForSeconds(RestoreSeconds);
    // Looked up again because the spawner may have gone during the wait.
    if (SchoolController* spawner = firstSchoolController.get()) {
        spawner->_autoRandomPosition = true;
        spawner->_waypointDistance = RestoredWaypointDistance;
        spawner->_avoidance = true;
    }
}

}  // namespace game

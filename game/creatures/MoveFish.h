#pragma once
// The tank's fish mover: sends fish to a point (food, a predator's prey) and, two seconds later,
// gives the spawner back its wandering settings (which then stay, whatever the tank authored).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game {

class SchoolChild;
class SchoolController;

class MoveFish : public engine::Component {
public:
    static constexpr float RestoreSeconds = 2.0f;
    static constexpr float GatherWaypointDistance = 0.01f;
    static constexpr float RestoredWaypointDistance = 0.1f;

    engine::Ref<game::SchoolController> firstSchoolController;

    // Every fish of the list except the last one; restarts the restore timer.
    void MoveAllFishToPosition(const engine::Vector3& position);
    void MoveThatFishToPosition(SchoolChild* fish, const engine::Vector3& position);
    std::vector<engine::Ref<SchoolChild>>* GetFishList();

private:
    void GatherSettings();
    engine::Routine RestoreTimer();
    engine::RoutineHandle _restore;
};

}  // namespace game

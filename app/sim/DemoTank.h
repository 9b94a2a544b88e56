#pragma once
// The demo tank, stocked through the game's own parts in the running game scene: a medium fresh-water
// tank on the bench with a filter, a heater at 24 °C, a thermometer, four plants, rocks, a root and a
// shell, and three species of fish (guppies, neon tetras, lambchop rasboras) in numbers they like.
#include <string>

namespace game {
class SetCameraToPosition;
}

namespace sim {

class SimSession;

// Builds it on the bench of the running game scene and lets it settle. nullptr with a reason when the
// scene cannot make it (no factory, a missing template).
game::SetCameraToPosition* BuildDemoTank(SimSession& session, std::string& error);

}  // namespace sim

#pragma once
// The demo tank, stocked through the game's own parts in the running game scene: a medium fresh-water
// tank on the bench with a filter, a heater at 24 °C, a thermometer, four plants, rocks, a root and a
// shell, and three species of fish (guppies, neon tetras, lambchop rasboras) in numbers they like.
#include <string>
#include <utility>
#include <vector>

namespace game {
class TankController;
}

namespace sim {

class SimSession;

// Fish item ids and how many of each.
using DemoStock = std::vector<std::pair<std::string, int>>;

// The three species the demo tank is stocked with unless asked otherwise.
const DemoStock& DefaultDemoStock();

// A tank of size `tankId` filled to its size's limits (fish of three species, four kinds of plant and
// ten decorations on a grid), for measuring a full tank; nullptr with a reason as below.
game::TankController* BuildFullTank(SimSession& session, int tankId, std::string& error);

// Builds it on the bench of the running game scene and lets it settle. nullptr with a reason when the
// scene cannot make it (no factory, a missing template, a fish item the content does not have).
game::TankController* BuildDemoTank(SimSession& session, std::string& error,
                                         const DemoStock& stock = DefaultDemoStock());

}  // namespace sim

#pragma once
// Marks a point of a shop fish model that other code finds by type. No behaviour of its own.
#include "engine/core/Component.h"

namespace game {

class PositionCheckerFind : public engine::Component {};

}  // namespace game

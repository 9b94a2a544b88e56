#pragma once
// A fish species in the catalogue. The species record points at it (FishScriptable); use
// GameData::FindFishByItem to go the other way.
#include "game/data/PlaceableItem.h"

namespace game {

class FishPlaceableItem : public PlaceableItem {};

}  // namespace game

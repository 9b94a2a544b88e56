#pragma once
// The inspector's sell button: sells the inspected placed object (its cost truncated) or fish (its
// worth; 0 for a dead one), shows the floating "+N$" where it was, closes the inspector, removes
// the thing, refreshes the HUD and saves. A sale always pays, even 0.
#include "engine/core/Component.h"

namespace game {

class GrabItem;
class InspectItem;
class SchoolChild;

class SellObject : public engine::Component {
public:
    void SellThatObject();

    // What selling pays: a placed object's cost truncated toward zero.
    static int PlacedObjectSaleAmount(float itemCost) { return static_cast<int>(itemCost); }

private:
    static void SellPlacedObject(InspectItem& target, GrabItem& grab);
    static void SellFish(InspectItem& target, SchoolChild& fish);
};

}  // namespace game

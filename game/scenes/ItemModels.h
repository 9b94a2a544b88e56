#pragma once
// Scene models of the catalogue's placeable items (decorations, plants, filters, heaters,
// thermometers). Each model is a holder object whose first child is the item object carrying
// GrabItem, its renderer, a box collider and a rigid body, on the "AquariumItem" layer:
//   <item id> holder            the holder; its position is where the item touches the ground
//     <item id>                 centred on the item's bounds (the settling ray starts here)
//       Light / Scale / Column  device details (heater indicator, thermometer scale and liquid)
// Decorations and plants are dynamic bodies (frozen rotation, water drag) that settle by the
// GrabItem rule; devices are wall-mounted and kinematic.
//
// Templates are registered per item under TemplateNameFor(item) ("Item/" + content id), because one
// catalogue template name ("Decoration", "Plant", ...) covers many items.
#include <string>

#include "engine/core/GameObject.h"

namespace game {

class GameData;
class PlaceableItem;

class ItemModels {
public:
    static std::string TemplateNameFor(const PlaceableItem& item);
    // Registers one template per decoration, plant and device of the catalogue. The builders look
    // their item up by id in the shared game data when they run.
    static void RegisterAll(const GameData& data);
    // Builds the model of `item` (inside a BuildScope, so Awake sees the fields set).
    static engine::GameObject* Build(const PlaceableItem& item);
    // True for the catalogue kinds that have a placed model here.
    static bool HasModel(const PlaceableItem& item);
};

}  // namespace game

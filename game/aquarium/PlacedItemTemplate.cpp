/*
 * Picks the template name for a catalogue item by asking the runtime which names are registered.
 */
#include "game/aquarium/PlacedItemTemplate.h"

#include "engine/core/Runtime.h"
#include "game/data/PlaceableItem.h"

namespace game {

std::string PlacedItemTemplate::OwnTemplateName(const PlaceableItem& item) { return "Item/" + item.id; }

std::string PlacedItemTemplate::For(const PlaceableItem& item) {
    const engine::Runtime& rt = engine::Runtime::Get();
    if (std::string own = OwnTemplateName(item); rt.HasTemplate(own)) return own;
    if (rt.HasTemplate(item.PhysicalRepresentation())) return item.PhysicalRepresentation();
    // Callers must be ready for this empty name.
    return {};
}

}  // namespace game

#pragma once
// Which template a placed item is built from. A scene may register a model of its own per catalogue
// item under OwnTemplateName(item) ("Item/" + content id), because one catalogue template name
// ("Decoration", "Plant", ...) covers many items; loading a tank and the shop build from For(item).
#include <string>

namespace game {

class PlaceableItem;

struct PlacedItemTemplate {
    static std::string OwnTemplateName(const PlaceableItem& item);
    // The item's own model when one is registered, else the catalogue's template name; empty when
    // neither exists.
    static std::string For(const PlaceableItem& item);
};

}  // namespace game

#pragma once
// Every catalogue item's icon for the shop tiles, the item panel and the other panels. The icons
// are pictures of the items' own models, baked into one atlas when the game starts; until an
// atlas exists (or without a renderer) an item shows a plain badge in its model's colour.
#include <map>
#include <string>

#include "engine/ui/Sprite.h"

namespace game {

class Item;

class ItemIcons {
public:
    static engine::SpritePtr SpriteFor(const Item& item);
    // Installs the baked icons, by item id.
    static void SetAtlas(std::map<std::string, engine::SpritePtr> icons);
    static bool HasAtlas();
    static const std::map<std::string, engine::SpritePtr>& Atlas();
};

}  // namespace game

/*
 * Keeps one shared map of sprites by item id, which SetAtlas replaces whole and SpriteFor reads.
 */
#include "game/interaction/ItemIcons.h"

#include "engine/core/Statics.h"
#include "engine/ui/ProceduralSprites.h"
#include "game/data/Item.h"

namespace game {

namespace {
std::map<std::string, engine::SpritePtr>& Icons() {
    static std::map<std::string, engine::SpritePtr> icons;
    return icons;
}
engine::StaticReset g_reset([] { Icons().clear(); });
}  // namespace

engine::SpritePtr ItemIcons::SpriteFor(const Item& item) {
    auto it = Icons().find(item.id);
    // An unknown id and an id stored with an empty sprite both fall through to the plain circle.
    if (it != Icons().end() && it->second) return it->second;
    return engine::ProceduralSprites::Circle();
}

// Icons from an earlier call are dropped, not merged.
void ItemIcons::SetAtlas(std::map<std::string, engine::SpritePtr> icons) { Icons() = std::move(icons); }
bool ItemIcons::HasAtlas() { return !Icons().empty(); }
const std::map<std::string, engine::SpritePtr>& ItemIcons::Atlas() { return Icons(); }

}  // namespace game

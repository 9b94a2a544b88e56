#pragma once
// The hand tools the shop sells (category AquariumTools) and the tool bar holds: the catalogue item
// names its tool by its baseItemName; each tool has its name in the owned-tools registry and the
// current action it sets while it is chosen (the salt, the bottle and the camera act at once and
// keep no action of their own).
#include <optional>
#include <span>
#include <string_view>

#include "game/session/ToolAction.h"

namespace game {

class Item;

enum class HandTool { Sponge, Scraper, Salt, Blackwater, SoilBag, Camera };

struct HandToolInfo {
    HandTool tool;
    std::string_view baseItemName;  // on the catalogue item
    std::string_view registryName;  // the key in ListOfItemBought
    ToolAction action;
    std::string_view tipKey;  // how to use it, shown while it is held
};

class HandTools {
public:
    // In tool-bar order.
    static std::span<const HandToolInfo> All();
    static const HandToolInfo& Info(HandTool tool);
    // The tool a catalogue item stands for (none for an item that is not a tool).
    static std::optional<HandTool> Of(const Item& item);
    static std::optional<HandTool> ByRegistryName(std::string_view name);
    static std::optional<HandTool> ByBaseItemName(std::string_view baseItemName);
};

}  // namespace game

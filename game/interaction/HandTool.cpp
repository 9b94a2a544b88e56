/*
 * One constant table describes the tools, and the lookups search it by either name or index it by
 * enum value.
 */
#include "game/interaction/HandTool.h"

#include <array>

#include "game/data/PlaceableItem.h"

namespace game {

namespace {
// Rows must stay in the order of the HandTool enum, because Info uses the enum value as the index:
// SoilBag is 4 and finds the fifth row.
constexpr std::array<HandToolInfo, 6> kTools{{
    {HandTool::Sponge, "sponge", "Sponge", ToolAction::CleanGlass, "ToolTipSponge"},
    {HandTool::Scraper, "scraper", "Scraper", ToolAction::TakeOffBackground, "ToolTipScraper"},
    {HandTool::Salt, "salt", "Salt", ToolAction::Empty, "ToolTipSalt"},
    {HandTool::Blackwater, "blackwater", "Blackwater", ToolAction::Empty, ""},
    {HandTool::SoilBag, "soil_bag", "Soil bag", ToolAction::PutSoil, "ToolTipSoilBag"},
    {HandTool::Camera, "camera", "Camera", ToolAction::Empty, "ToolTipCamera"},
}};
}  // namespace

std::span<const HandToolInfo> HandTools::All() { return kTools; }

const HandToolInfo& HandTools::Info(HandTool tool) { return kTools[static_cast<size_t>(tool)]; }

std::optional<HandTool> HandTools::Of(const Item& item) {
    const auto* placeable = dynamic_cast<const PlaceableItem*>(&item);
    // An item of the tools category whose base name is not in the table also gives no tool.
    if (!placeable || item.ItemCategory() != ItemCategory::AquariumTools) return std::nullopt;
    return ByBaseItemName(placeable->baseItemName);
}

std::optional<HandTool> HandTools::ByBaseItemName(std::string_view baseItemName) {
    for (const HandToolInfo& info : kTools)
        if (info.baseItemName == baseItemName) return info.tool;
    return std::nullopt;
}

// Matches exactly, including case: "Soil bag" gives SoilBag, while "soil_bag" is found only by
// ByBaseItemName.
std::optional<HandTool> HandTools::ByRegistryName(std::string_view name) {
    for (const HandToolInfo& info : kTools)
        if (info.registryName == name) return info.tool;
    return std::nullopt;
}

}  // namespace game

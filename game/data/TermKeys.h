#pragma once
// Text keys the game's code asks for by name (labels, button states, death reasons). Keys that
// come from data (item names and descriptions) are not listed here; the content check takes
// those from the catalogue.
#include <span>
#include <string_view>

namespace game {

std::span<const std::string_view> GameTermKeys();

// Death reason keys stored with dead fish and shown for dead plants.
std::span<const std::string_view> DeathReasonKeys();

}  // namespace game

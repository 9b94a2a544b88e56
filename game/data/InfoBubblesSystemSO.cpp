/*
 * Looks up bubble definitions by type and converts bubble types to and from their names through
 * one table.
 */
#include "game/data/InfoBubblesSystemSO.h"

#include <array>

namespace game {

namespace {
// Must stay in enumeration order, because a name's position is its type's value minus one.
constexpr std::array<std::string_view, InfoBubblesSystemSO::TypeCount> kNames = {
    "InvalidDecorations", "InvalidPlants", "InvalidFish",     "InvalidHunger",
    "InvalidTemperature", "InvalidOxygen", "AwaitingLevelUp", "Death"};
}  // namespace

const InfoBubblesSystemSO::InfoBubbleDefinition* InfoBubblesSystemSO::GetInfoBubbleDefinition(InfoBubbleType type) const {
    for (const InfoBubbleDefinition& d : infoBubbleDefinitions)
        if (d.bubbleType == type) return &d;
    return nullptr;
}

std::string_view InfoBubblesSystemSO::TypeName(InfoBubbleType type) {
    const int32_t v = static_cast<int32_t>(type);
    // Values start at 1, so Death (8) reads kNames[7], while 0 and 9 give an empty view.
    return v >= 1 && v <= TypeCount ? kNames[static_cast<size_t>(v - 1)] : std::string_view();
}

bool InfoBubblesSystemSO::TypeFromName(std::string_view name, InfoBubbleType& out) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            // Index 3, InvalidHunger, becomes value 4; without a match, out is left untouched.
            out = static_cast<InfoBubbleType>(i + 1);
            return true;
        }
    }
    return false;
}

}  // namespace game

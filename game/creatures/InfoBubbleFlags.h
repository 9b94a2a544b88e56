#pragma once
// What a creature's info bubble is asked to show at a refresh, in the order the bubble canvas
// takes them. Plants set only invalidTemperature, awaitingLevelUp and dead.
namespace game {

struct InfoBubbleFlags {
    bool invalidDecorations = false;
    bool invalidPlants = false;
    bool invalidFishCount = false;
    bool hungry = false;
    bool invalidTemperature = false;
    bool noOxygen = false;
    bool awaitingLevelUp = false;
    bool dead = false;

    bool operator==(const InfoBubbleFlags&) const = default;
};

}  // namespace game

#pragma once
// What the content can represent, for checking a save document against it: the tank types, the
// fish species and their level counts, and what each save identifier names. A value outside these
// cannot be rebuilt; the reader reports it so the document is kept before anything overwrites it.
#include <cstdint>
#include <vector>

namespace game {

class GameData;

struct SaveContentLimits {
    struct SaveIdInfo {
        bool placeable = false;     // names an item that can be placed in a tank
        int32_t plantMaxLevel = 0;  // a plant species' highest level; 0 for other items
        bool background = false;    // names a background that hangs on a tank wall
    };

    std::vector<int32_t> tankTypes;     // accepted aquariumTypeNumber values
    std::vector<int32_t> fishMaxLevel;  // per species index: its highest level
    std::vector<SaveIdInfo> saveIds;    // per save identifier

    bool IsTankType(int32_t type) const;
    int32_t SpeciesCount() const { return static_cast<int32_t>(fishMaxLevel.size()); }
    const SaveIdInfo* SaveId(int32_t id) const;

    static SaveContentLimits FromContent(const GameData& data);
};

}  // namespace game

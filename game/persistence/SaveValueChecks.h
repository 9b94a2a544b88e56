#pragma once
// The value checks of one tank record of the save document: every value read against its kind
// (what the JSON holds) and its range (what the game and the content can use), the per-fish and
// per-object lists against their counts. What cannot be used is mended to a safe value where one
// exists (a new fish's growth, hunger within 0..100) and counted as lost, so the caller keeps the
// original text before any save overwrites it.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/storage/JsonValue.h"
#include "game/persistence/AquariumData.h"
#include "game/persistence/SaveContentLimits.h"

namespace game {

// What a document lost on reading, by kind.
struct SaveLosses {
    int tanks = 0;    // tank records that cannot be rebuilt at all
    int fish = 0;     // fish without usable data (unknown species, missing per-fish entries)
    int objects = 0;  // placed objects that cannot be rebuilt (unknown identifier, missing data)
    int values = 0;   // single values of the wrong kind or out of range, read as a safe value

    bool Any() const { return tanks + fish + objects + values > 0; }
};

class SaveValueChecks {
public:
    // Warmest and coldest water and heater setting a record may hold.
    static constexpr float MinTemperature = -20.0f;
    static constexpr float MaxTemperature = 60.0f;
    static constexpr float MaxHunger = 100.0f;
    // Walls a background may hang on: 0 back, 1 left, 2 right, 3 front.
    static constexpr int32_t WallCount = 4;

    // Checks tank record `index`: `json` as it stands in the document, `record` as read from it.
    // `limits` null: only the kinds and the ranges that hold for any content.
    static void CheckTank(size_t index, const engine::JsonValue& json, AquariumData& record,
                          const SaveContentLimits* limits, SaveLosses& losses, std::vector<std::string>& problems);
};

}  // namespace game

#pragma once
// The root of the save document kept under "TestDesignerSave": every saved tank in roster order
// and the save time. saveTimeJson holds the date as JSON text, quotes included (save-time form,
// engine/storage/JsonDates.h), so in the document its quotes appear escaped.
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "game/persistence/AquariumData.h"

namespace game {

struct SavedDesignerData {
    std::vector<AquariumData> aquariumsDatas;
    std::string saveTimeJson;

    template <class V>
    void Visit(V& v) {
        v("aquariumsDatas", aquariumsDatas);
        v("saveTimeJson", saveTimeJson);
    }
};

}  // namespace game

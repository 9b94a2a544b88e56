#pragma once
// One slot of the save-identifier catalogue (content/save_ids.json). The slot's index is what a
// save stores for a placed object; retired slots keep later indices where they are.
#include <string>

namespace game {

struct SaveIdEntry {
    int index = 0;
    std::string itemId;  // empty for a retired slot
    bool retired = false;
};

}  // namespace game

#pragma once
// Bakes every catalogue item's icon from its own model when the game scene starts: each model is
// put far below the room on a layer of its own, one camera per model draws it into a small texture
// on a transparent background, and the pictures are packed into one atlas. The atlas is kept in the
// data folder under a name made from the content's fingerprint, so the next start loads it at once
// and a change to the catalogue bakes a new one. Without a renderer that draws pixels nothing is
// baked and the shop shows plain badges.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class ItemIconBaker : public engine::Component {
public:
    static constexpr int Cell = 128;
    static constexpr int Columns = 8;
    static constexpr int BakeLayer = 20;

    void Start() override;

    // The catalogue's fingerprint: every item's id, model and template, and the bake settings.
    static uint64_t ContentFingerprint();
    // Where the atlas of that fingerprint is kept.
    static std::string CachePath(uint64_t fingerprint);
    // The items that get an icon, in atlas order.
    static std::vector<std::string> IconItems();

private:
    engine::Routine Bake(std::string cachePath);
    bool LoadCached(const std::string& cachePath);
};

}  // namespace game

#include "game/aquarium/GlassCleaningAssets.h"

#include "engine/core/Statics.h"
#include "game/aquarium/Glass.h"

namespace game {

GlassCleaningAssets& GlassCleaningAssets::Shared() {
    static GlassCleaningAssets assets;
    // In place, so pointers that builders handed out stay good.
    static engine::StaticReset reset([] { assets = GlassCleaningAssets(); });
    return assets;
}

}  // namespace game

/*
 * Checks that engine and game layer names and numbers map to each other in both directions, and
 * that this naming already happened during program start-up.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "game/aquarium/GameLayers.h"

TEST(GameLayers, AreNamedWithTheEngineBeforeTheGameRuns) {
    // Checked before anything here calls NameGameLayers, since that later call would hide naming
    // missed at start-up.
    EXPECT_TRUE(game::detail::kGameLayersNamed);
    struct Case {
        const char* name;
        int layer;
    };
    const Case cases[] = {{"AquariumItem", game::Layer::AquariumItem},
                          {"BaseItem", game::Layer::BaseItem},
                          {"AquariumBackground", game::Layer::AquariumBackground},
                          {"PlayerItems", game::Layer::PlayerItems},
                          {"Water", engine::Layer::Water}};
    for (const Case& c : cases) {
        EXPECT_EQ(engine::LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(engine::LayerMask::LayerToName(c.layer), c.name);
    }
    EXPECT_TRUE(game::NameGameLayers());  // naming them again changes nothing
    EXPECT_EQ(engine::LayerMask::LayerToName(12), "");
}

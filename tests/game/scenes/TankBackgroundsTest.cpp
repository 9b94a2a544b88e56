// The tank templates' walls for backgrounds: one background at a time on the small tanks' back wall,
// one per wall on the back and sides of the larger ones; each wall's own pane hears that a panel went
// up or came off; the player's picture quad behind the back wall stays hidden without a picture.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/Background.h"
#include "game/aquarium/Glass.h"
#include "game/aquarium/PlayerImageLoader.h"
#include "game/data/AquariumSO.h"
#include "game/interaction/TakeOffBackground.h"
#include "game/scenes/ShopModels.h"
#include "tests/game/scenes/SceneTestKit.h"

using game::Background;

namespace {

game::Glass* Pane(game::TankController* tank, const char* name) {
    engine::Transform* t = tank->transform()->Find(std::string("Glass/") + name);
    return t ? t->gameObject()->GetComponent<game::Glass>() : nullptr;
}

TEST(TankBackgrounds, SmallTanksTakeOneOnTheBackLargerOnesOnePerWallEachToldToItsPane) {
    scenetest::RegisterContent();
    game::ShopModels::RegisterAll(game::GameData::Shared());
    for (const game::AquariumSO* size : game::GameData::Shared().AquariumSizes()) {
        game::TankController* tank = scenetest::MakeTank(size->aquariumId);
        ASSERT_NE(tank, nullptr);
        scenetest::RunFor(0.05f);
        auto* walls = tank->gameObject()->GetComponent<Background>();
        ASSERT_NE(walls, nullptr) << size->name;
        const bool many = size->aquariumId >= 2;
        EXPECT_EQ(walls->canPutManyBackground, many) << size->name;
        EXPECT_NE(walls->backgroundTransform.get(), nullptr);
        EXPECT_EQ(walls->secoundBackgroundTransform.get() != nullptr, many) << size->name;
        EXPECT_EQ(walls->thirdBackgroundTransform.get() != nullptr, many) << size->name;
        EXPECT_EQ(walls->fourthBackgroundTransform.get(), nullptr) << "nothing hangs over the front glass";
        EXPECT_EQ(walls->baseGlass.get(), Pane(tank, "Back"));
        EXPECT_EQ(walls->fourthGlass.get(), Pane(tank, "Front"));
        if (many) {
            EXPECT_EQ(walls->secondGlass.get(), Pane(tank, "Left"));
            EXPECT_EQ(walls->thirdGlass.get(), Pane(tank, "Right"));
        }
        // The back wall's place sits just behind the back glass and is as wide and high as the wall.
        const engine::Vector3 scale = walls->backgroundTransform->lossyScale();
        EXPECT_NEAR(scale.x, size->innerWidth + 2 * size->glassThickness, 1e-4f);
        EXPECT_NEAR(scale.y, size->innerHeight, 1e-4f);
        EXPECT_GT(walls->backgroundTransform->localPosition().z, size->innerDepth * 0.5f + size->glassThickness);

        auto* quad = walls->picture ? walls->picture->GetComponent<game::PlayerImageLoader>() : nullptr;
        ASSERT_NE(quad, nullptr);
        EXPECT_FALSE(quad->quadRenderer->enabled()) << "no picture, nothing shown";

        const int wall = many ? 1 : 0;
        game::TakeOffBackground* panel = game::TakeOffBackground::HangOnWall(*walls, wall, "Shop/background_moss", 60.0f);
        ASSERT_NE(panel, nullptr);
        game::Glass* told = walls->WallGlass(wall) ? dynamic_cast<game::Glass*>(walls->WallGlass(wall)) : nullptr;
        ASSERT_NE(told, nullptr);
        EXPECT_TRUE(told->isBackgroundOnThisGlass);
        EXPECT_EQ(told->backgroundWithMoss.get(), panel->gameObject()) << "the moss wall is the pane's moss background";
        panel->TakeOff();
        EXPECT_FALSE(told->isBackgroundOnThisGlass);
        engine::Destroy(tank->gameObject());
        scenetest::RunFor(0.05f);
    }
}

}  // namespace

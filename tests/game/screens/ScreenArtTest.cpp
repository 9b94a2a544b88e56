// The start and loading screens' own art: the painted tank picture and the bubbles rising over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/screens/RisingBubbles.h"
#include "game/screens/TankPicture.h"

namespace game {
namespace {

TEST(ScreenArt, TankPictureIsWaterAboveSandAndSharedOnceMade) {
    engine::SpritePtr scene = TankPicture::Scene();
    ASSERT_TRUE(scene && scene->texture);
    EXPECT_EQ(scene, TankPicture::Scene());
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(scene->texture);
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->width(), 640);
    ASSERT_EQ(texture->height(), 360);
    // Rows are bottom first: warm sand at the bottom, blue-green water higher up; opaque throughout.
    const engine::Color sand = texture->GetPixel(600, 20), water = texture->GetPixel(600, 300);
    EXPECT_GT(sand.r, sand.b + 0.1f);
    EXPECT_GT(water.g, water.r + 0.1f);
    EXPECT_GT(water.b, water.r + 0.1f);
    EXPECT_FLOAT_EQ(texture->GetPixel(320, 180).a, 1.0f);
}

TEST(ScreenArt, BubblesRiseInRealTimeWrapAtTheTopAndLeaveTheGamesRandomAlone) {
    engine::Random::InitState(7);
    const float expected = engine::Random::value();
    engine::Random::InitState(7);
    auto* canvas = engine::UiFactory::CreateCanvas("Screen", 0);
    RisingBubbles::Add(canvas->transform(), 12);
    EXPECT_FLOAT_EQ(engine::Random::value(), expected) << "decoration takes no draws from the game's random source";

    auto heights = [&] {
        std::vector<float> ys;
        for (engine::Image* image : canvas->gameObject()->GetComponentsInChildren<engine::Image>())
            ys.push_back(image->rectTransform()->anchoredPosition().y);
        return ys;
    };
    const std::vector<float> before = heights();
    ASSERT_EQ(before.size(), 12u);
    engine::HeadlessRunner(0.1f).RunFrames(3);
    const std::vector<float> after = heights();
    int rose = 0, wrapped = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (after[i] > before[i]) ++rose;
        if (after[i] < before[i]) ++wrapped;
        EXPECT_LE(after[i], 600.0f);
        EXPECT_GE(after[i], -600.0f);
    }
    EXPECT_GE(rose, 8);
    EXPECT_EQ(rose + wrapped, 12) << "every bubble moved";
    // Long enough for every bubble to have crossed the screen at least once: all still on it.
    engine::HeadlessRunner(0.1f).RunFrames(300);
    for (float y : heights()) EXPECT_LE(std::fabs(y), 600.0f);
}

}  // namespace
}  // namespace game

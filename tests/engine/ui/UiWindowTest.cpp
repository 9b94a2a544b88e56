// The interface drawn in a real (offscreen) GL window over the furnished test room: a money label
// with the coin icon inline must show up in the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/OffscreenWindow.h"
#include "engine/core/Runtime.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Window.h"
#include "tests/engine/render/RenderTestScene.h"
#include "tests/engine/ui/UiWindowScene.h"

using namespace engine;

namespace {

class UiWindowTest : public testsupport::OffscreenWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenWindow(960, 540));
        ASSERT_NO_FATAL_FAILURE(PlugRenderer());
    }
    engine::ImageData Frame() {
        Runtime::Get().Tick(1.0f / 60.0f);
        engine::ImageData img;
        EXPECT_TRUE(gl_->ReadFrame(img));
        return img;
    }
    static Color At(const engine::ImageData& img, int x, int y) {
        x = std::clamp(x, 0, img.width - 1);
        y = std::clamp(y, 0, img.height - 1);
        return img.pixels[static_cast<size_t>(y) * img.width + x];
    }
    static float Diff(const Color& a, const Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }
    // Share of pixels inside r that changed by more than `threshold` between two frames.
    static float ChangedShare(const engine::ImageData& a, const engine::ImageData& b, const Rect& r, float threshold) {
        int changed = 0, total = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                ++total;
                changed += Diff(At(a, x, y), At(b, x, y)) > threshold;
            }
        return total ? static_cast<float>(changed) / total : 0.0f;
    }

};

}  // namespace

TEST_F(UiWindowTest, MoneyLabelWithCoinIconShowsOverTheRoom) {
    aqtest::BuildRenderTestScene();
    const engine::ImageData room = Frame();
    ASSERT_EQ(Screen::width(), 960);

    const uitest::LabelOnScreen label = uitest::BuildCoinLabel();
    const engine::ImageData withUi = Frame();
    const auto shot = std::filesystem::temp_directory_path() / "aq_ui_window_test.png";
    EXPECT_TRUE(Screenshot::Capture(shot.string()));

    // At 960x540 the reference pixels are halved: the panel is 260 x 70 at (30, 30).
    EXPECT_NEAR(label.panel.x, 30, 0.5f);
    EXPECT_NEAR(label.panel.width, 260, 0.5f);
    ASSERT_GT(label.icon.width, 20);
    ASSERT_GT(label.digits.width, 60);
    EXPECT_LT(label.icon.xMax(), label.digits.xMin());

    // The digits: white glyphs on the dark panel, so a good part of their box is bright.
    int bright = 0, total = 0;
    for (int y = static_cast<int>(label.digits.yMin()); y < static_cast<int>(label.digits.yMax()); ++y)
        for (int x = static_cast<int>(label.digits.xMin()); x < static_cast<int>(label.digits.xMax()); ++x) {
            ++total;
            bright += At(withUi, x, y).grayscale() > 0.8f;
        }
    EXPECT_GT(bright, total / 8) << bright << " of " << total;
    // The coin's body (between the star and the ring): gold, red and green well above blue, where the
    // room was something else.
    const Color coin = At(withUi, static_cast<int>(label.icon.center().x - 0.3f * label.icon.width),
                          static_cast<int>(label.icon.center().y));
    EXPECT_GT(coin.r, 0.8f);
    EXPECT_GT(coin.g, 0.55f);
    EXPECT_LT(coin.b, 0.5f);
    EXPECT_GT(ChangedShare(room, withUi, label.icon, 0.2f), 0.5f);
    // The translucent panel darkens the room behind it; its rounded corner leaves the room alone.
    EXPECT_GT(ChangedShare(room, withUi, Rect(label.panel.x + 20, label.panel.y + 8, 10, 10), 0.1f), 0.9f);
    EXPECT_LT(Diff(At(room, static_cast<int>(label.panel.x), static_cast<int>(label.panel.y)),
                   At(withUi, static_cast<int>(label.panel.x), static_cast<int>(label.panel.y))), 0.05f);
    // Away from the panel the picture is the room's.
    EXPECT_LT(ChangedShare(room, withUi, Rect(600, 300, 100, 100), 0.02f), 0.01f);
}

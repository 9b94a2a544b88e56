// The game in a real GL window (SDL's offscreen driver): the room with the demo tank after the
// loading screen, then the pause screen over it. Pictures land in the build folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "game/interaction/PlayerMove.h"
#include "game/screens/PauseGame.h"
#include "game/screens/SceneTransitionManager.h"
#include "game/screens/Crossfade.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/e2e/E2eKit.h"

namespace {

engine::Color At(const engine::ImageData& img, int x, int y) {
    return engine::Color(img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)]);
}
float Luma(const engine::Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

TEST(WindowPicture, RoomAfterLoadingThenThePauseScreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string dir = e2e::FreshDataDir("window");
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir, "--consent-accepted"}), 0);

    app::AppOptions options;
    options.dataDir = dir;
    options.fixedDt = e2e::Frame;
    app::GameApp game;
    ASSERT_TRUE(game.Start(options));
    engine::ScriptedInput& script = engine::InputSystem::UseScript();
    auto covered = [] {
        auto* t = game::SceneTransitionManager::Instance.get();
        return t ? t->crossfade->myCanvasGroup->alpha() : 1.0f;
    };
    auto playing = [&] {
        return engine::Runtime::Get().activeSceneName() == "GameScene" && game::PauseGame::canPauseGame &&
               covered() == 0.0f;
    };
    for (int i = 0; i < 600 && !playing(); ++i) game.Frame(e2e::Frame);
    ASSERT_TRUE(playing());
    ASSERT_FLOAT_EQ(covered(), 0.0f);
    game.Frame(e2e::Frame);

    engine::ImageData room;
    ASSERT_TRUE(engine::Renderer::Current()->ReadFrame(room));
    EXPECT_TRUE(engine::Screenshot::Capture(std::string(AQ_PICTURE_DIR) + "/room.png"));
    // The middle of the screen looks through the front glass into blue-green water.
    const engine::Color water = At(room, room.width / 2, room.height / 2);
    EXPECT_GT(water.g + water.b, 2.0f * water.r) << water.r << " " << water.g << " " << water.b;

    script.Next().KeyPress(engine::KeyCode::Escape);
    game.Frame(e2e::Frame);
    game.Frame(e2e::Frame);
    ASSERT_TRUE(game::PauseGame::isGamePaused);
    engine::ImageData paused;
    ASSERT_TRUE(engine::Renderer::Current()->ReadFrame(paused));
    EXPECT_TRUE(engine::Screenshot::Capture(std::string(AQ_PICTURE_DIR) + "/pause.png"));
    // The room dims behind the pause screen.
    const int x = room.width / 10, y = room.height / 2;
    EXPECT_LT(Luma(At(paused, x, y)), 0.8f * Luma(At(room, x, y)));
    game.Shutdown();
}

}  // namespace

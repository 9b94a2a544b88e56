// The consent screen and the settings screen in a real GL window (SDL's offscreen driver): the
// consent screen of a first start in Polish, the settings in Polish and in English, and the HUD with
// gallons. Pictures land in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "game/screens/ConsentManager.h"
#include "game/screens/Crossfade.h"
#include "game/screens/SceneTransitionManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/e2e/E2eKit.h"

namespace {

// How many pixels differ clearly between two frames of the same size.
int Differing(const engine::ImageData& a, const engine::ImageData& b) {
    int n = 0;
    // Stops at the end of the shorter frame, so pixels that only one of them has are not counted.
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        const engine::Color x(a.pixels[i]), y(b.pixels[i]);
        // The differences of the three channels are added up and alpha is left out: 0.05 in each
        // gives 0.15 and does not count, 0.08 in each gives 0.24 and does.
        if (std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b) > 0.2f) ++n;
    }
    return n;
}

// Returns the current frame for comparing and also writes it as a PNG; no frame runs between the
// two. The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
engine::ImageData Picture(const std::string& name) {
    engine::ImageData img;
    EXPECT_TRUE(engine::Renderer::Current()->ReadFrame(img));
    EXPECT_TRUE(engine::Screenshot::Capture(std::string(AQ_PICTURE_DIR) + "/" + name + ".png"));
    return img;
}

TEST(SettingsPicture, ConsentInPolishThenSettingsInBothLanguagesAndTheHudInGallons) {
    // The last 0 keeps a driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* oldLang = std::getenv("LANG");
    // Copied at once, since the setenv below may invalidate the pointer from getenv.
    const std::string keptLang = oldLang ? oldLang : "";
    // LC_ALL and LC_MESSAGES outrank LANG, so they have to go for the Polish setting to count.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "pl_PL.UTF-8", 1);
    const std::string dir = e2e::FreshDataDir("settings-picture");
    // Without --consent-accepted the demo save has a tank for the HUD to describe but still meets
    // the consent screen.
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir}), 0);

    app::AppOptions options;
    options.dataDir = dir;
    options.fixedDt = e2e::Frame;
    app::GameApp game;
    ASSERT_TRUE(game.Start(options));
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) game.Frame(e2e::Frame);
    };
    auto covered = [] {
        auto* t = game::SceneTransitionManager::Instance.get();
        // With no transition manager yet the screen counts as fully covered, so the wait below
        // goes on.
        return t ? t->crossfade->myCanvasGroup->alpha() : 1.0f;
    };
    run(40);
    ASSERT_EQ(e2e::TextOf("ConsentPanel/Title"), "Zanim zanurkujesz");
    const engine::ImageData consent = Picture("consent-pl");

    e2e::Widget<engine::Toggle>("AgeSwitch")->Press();
    e2e::Press("AcceptButton");
    // Being in the game is not enough: the wait, 900 frames at most, also lasts until the overlay
    // is fully clear, so that the fade is not in the room's picture.
    for (int i = 0; i < 900 && !(e2e::InGame() && covered() == 0.0f); ++i) game.Frame(e2e::Frame);
    ASSERT_TRUE(e2e::InGame());
    run(2);
    const engine::ImageData room = Picture("room-pl");
    // At 1280 by 720, for example, more than 230400 pixels must differ.
    EXPECT_GT(Differing(consent, room), consent.width * consent.height / 4) << "the consent screen is gone";

    e2e::Press("SettingsButton");
    run(30);  // the panel's appear animation
    const engine::ImageData polish = Picture("settings-pl");
    EXPECT_EQ(e2e::TextOf("SettingsScreen/Panel/Title"), "Ustawienia");
    auto* language = e2e::Widget<engine::Dropdown>("LanguageDropdown");
    const auto& names = language->options();
    // The dropdown is set by position, so the index is looked up by name; "English" must be among
    // the options.
    language->SetValue(static_cast<int>(std::find(names.begin(), names.end(), "English") - names.begin()));
    run(2);
    const engine::ImageData english = Picture("settings-en");
    // Only the words changed: some pixels, far from all.
    const int changed = Differing(polish, english);
    EXPECT_GT(changed, 500);
    EXPECT_LT(changed, polish.width * polish.height / 4);

    e2e::Widget<engine::Toggle>("UnitsToggle")->Press();
    run(3);
    e2e::Press("CloseButton");
    run(20);
    EXPECT_NE(e2e::TextOf("AquariumValue/Capacity").find("Gal"), std::string::npos);
    Picture("hud-imperial");
    game.Shutdown();
    setenv("LANG", keptLang.c_str(), 1);
    // The system language is shared by the whole process, so it is set back for tests that run
    // after this Polish start.
    engine::Application::SetSystemLanguage("English");
}

}  // namespace

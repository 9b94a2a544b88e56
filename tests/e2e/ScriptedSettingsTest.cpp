// The consent screen and the settings played from an input script through the program itself: a
// first start on a Polish system shows the consent screen in Polish, the age switch and accept lead
// into the game, the settings switch to English, 60 frames per second and gallons with degrees
// Fahrenheit; a restart keeps all three without asking for consent, and a progress reset leaves a
// fresh game that does not ask again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "app/aquarium/GameApp.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/storage/JsonValue.h"
#include "engine/storage/PrefStore.h"
#include "tests/e2e/E2eKit.h"

namespace {

namespace fs = std::filesystem;

int Play(const std::string& dir, const std::string& script, std::string& errors) {
    const e2e::ScriptRun run = e2e::PlayScript(dir, script);
    errors = run.errors;
    return run.code;
}

// The text of the active element at `path` in a dump-ui file; nothing when it is not on screen.
std::optional<std::string> Shown(const fs::path& dump, const std::string& path) {
    std::ifstream in(dump);
    std::stringstream s;
    s << in.rdbuf();
    engine::JsonValue root;
    if (!engine::JsonValue::Parse(s.str(), root) || !root.IsArray()) return std::nullopt;
    for (const engine::JsonValue& e : root.Elements()) {
        const engine::JsonValue* p = e.Find("path");
        const engine::JsonValue* t = e.Find("text");
        if (p && p->IsString() && p->AsString() == path) return t && t->IsString() ? t->AsString() : std::string();
    }
    return std::nullopt;
}

constexpr const char* kConsentPanel = "ConsentScreen/ConsentBackground/ConsentPanel";
constexpr const char* kSettings = "Settings/SettingsScreen/Panel";

using ScriptedSettings = e2e::PolishLocaleTest;

TEST_F(ScriptedSettings, PolishFirstStartThenEnglishSixtyFahrenheitKeptAcrossARestartAndAReset) {
    const std::string dir = e2e::FreshDataDir("scripted-settings");
    const fs::path d(dir);
    // A stocked tank, so that the reset has something to lose.
    ASSERT_EQ(e2e::Sim(sim::DemoSaveCommand, {"--data-dir", dir}), 0);
    std::string errors;
    const std::string first = std::string("wait 60\n") +
                              "dump-ui " + (d / "consent.json").string() + "\n" +
                              "tap-widget " + kConsentPanel + "/AcceptButton\nwait 10\n" +  // switch off: no effect
                              "tap-widget " + kConsentPanel + "/AgeRow/AgeSwitch\nwait 10\n" +
                              "tap-widget " + kConsentPanel + "/AcceptButton\nwait 300\n" +
                              "tap-widget HUD/SettingsButton\nwait 30\n" +
                              "tap-widget " + kSettings + "/LanguageDropdown\nwait 5\n" +
                              "tap-text English\nwait 5\n" +
                              "tap-widget " + kSettings + "/FpsNext\nwait 5\n" +
                              "tap-widget " + kSettings + "/UnitsToggle\nwait 5\n" +
                              "dump-ui " + (d / "settings.json").string() + "\n" +
                              "tap-widget " + kSettings + "/CloseButton\nwait 10\n" +
                              "dump-ui " + (d / "hud.json").string() + "\nquit\n";
    ASSERT_EQ(Play(dir, first, errors), 0) << errors;
    EXPECT_EQ(Shown(d / "consent.json", std::string(kConsentPanel) + "/Title"), "Zanim zanurkujesz");
    EXPECT_EQ(Shown(d / "consent.json", std::string(kConsentPanel) + "/AcceptButton/Label"), "Akceptuję i gram");
    EXPECT_EQ(Shown(d / "settings.json", std::string(kSettings) + "/Title"), "Settings");
    EXPECT_EQ(Shown(d / "settings.json", std::string(kSettings) + "/FpsLabel"), "60 fps · smooth");
    EXPECT_EQ(Shown(d / "settings.json", "PauseGame/PauseScreen/Panel/Title"), std::nullopt);  // not paused
    EXPECT_NE(Shown(d / "hud.json", "HUD/AquariumValue/Capacity").value_or("").find("Gal"), std::string::npos);
    EXPECT_NE(Shown(d / "hud.json", "HUD/AquariumValue/Capacity"), "0.0Gal");  // the demo tank's water
    EXPECT_EQ(Shown(d / "hud.json", std::string(kSettings) + "/Title"), std::nullopt);  // closed
    {
        auto store = engine::PrefStore::OpenInDataDir(dir);
        EXPECT_EQ(store->GetInt("WasConsentAccepted", 0), 1);
        EXPECT_EQ(store->GetString("Language", ""), "English");
        EXPECT_EQ(store->GetInt("CurrentFPSValue", 0), 60);
        EXPECT_EQ(store->GetInt("UseImperialUnits", 0), 1);
        EXPECT_TRUE(store->HasKey("OptionsFile"));
    }

    // A restart: straight into the game, in English, at 60 fps and in gallons; then a reset.
    const std::string second = std::string("wait 60\n") +
                               "dump-ui " + (d / "restart-consent.json").string() + "\nwait 300\n" +
                               "tap-widget HUD/SettingsButton\nwait 30\n" +
                               "dump-ui " + (d / "restart-settings.json").string() + "\n" +
                               "tap-widget " + kSettings + "/ResetButton\nwait 10\n" +
                               "dump-ui " + (d / "question.json").string() + "\n" +
                               "tap-widget SimplePopup/Panel/ConfirmButton\nwait 400\n" +
                               "dump-ui " + (d / "fresh.json").string() + "\nquit\n";
    ASSERT_EQ(Play(dir, second, errors), 0) << errors;
    EXPECT_EQ(Shown(d / "restart-consent.json", std::string(kConsentPanel) + "/Title"), std::nullopt);
    EXPECT_EQ(Shown(d / "restart-settings.json", std::string(kSettings) + "/FpsLabel"), "60 fps · smooth");
    EXPECT_EQ(Shown(d / "restart-settings.json", std::string(kSettings) + "/LanguageDropdown/Label"), "English");
    EXPECT_NE(Shown(d / "restart-settings.json", "HUD/AquariumValue/Capacity").value_or("").find("Gal"), std::string::npos);
    EXPECT_EQ(Shown(d / "question.json", "SimplePopup/Panel/Title"), "Are you sure?");
    // Fresh: no consent question, starting money, metric units, the language chosen anew from the system.
    EXPECT_EQ(Shown(d / "fresh.json", std::string(kConsentPanel) + "/Title"), std::nullopt);
    EXPECT_EQ(Shown(d / "fresh.json", "HUD/Money/Amount"), "200");
    EXPECT_EQ(Shown(d / "fresh.json", "HUD/AquariumValue/Capacity"), "0L");
    auto store = engine::PrefStore::OpenInDataDir(dir);
    EXPECT_EQ(store->GetInt("WasConsentAccepted", 0), 1);
    EXPECT_EQ(store->GetString("Language", ""), "Polish");
    EXPECT_FALSE(store->HasKey("CurrentFPSValue"));
    EXPECT_FALSE(store->HasKey("UseImperialUnits"));
    // Quitting saved the fresh game: a document without the old tank.
    engine::JsonValue save;
    ASSERT_TRUE(engine::JsonValue::Parse(store->GetString("TestDesignerSave", "{}"), save));
    const engine::JsonValue* tanks = save.Find("aquariumsDatas");
    EXPECT_TRUE(!tanks || tanks->Size() == 0u);
}

}  // namespace

#pragma once
// Shared pieces of the end-to-end tests: a fresh data folder per case, the demo save written by the
// tool, the game program started headless from "GlobalScene" with a script for input, and a few
// readings of the running game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/aquarium/GameApp.h"
#include "app/sim/SimCommands.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/PauseGame.h"
#include "engine/storage/PrefStore.h"

namespace e2e {

// A test that starts the game as on a Polish system: the locale variables are cleared, LANG is
// pl_PL, and everything is put back (and the engine's language set to English) afterwards.
class PolishLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(v);
            saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(v);
        }
        setenv("LANG", "pl_PL.UTF-8", 1);
    }
    void TearDown() override {
        for (auto& [name, value] : saved_) value ? (void)setenv(name.c_str(), value->c_str(), 1) : (void)unsetenv(name.c_str());
        engine::Application::SetSystemLanguage("English");
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

constexpr float Frame = 1.0f / 60.0f;

// A path in the temporary folder of this process alone: several test runs (other checkouts too)
// share the machine's temporary folder, and one data folder takes one program at a time.
inline std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / ("aq-e2e-" + std::to_string(getpid()) + "-" + name);
}

inline std::string FreshDataDir(const std::string& name) {
    const std::filesystem::path dir = TempPath(name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The whole content of a file, byte for byte.
inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One headless run of the game program playing `script` (written to `dir`/play.txt), with what it
// printed to stderr. The runtime is reset first, as at a real start.
struct ScriptRun {
    int code = 1;
    std::string errors;
};
// `adVideo`: an outcome for every rewarded video (the program's --ad-video), empty for the game's own clips.
// `atEnd` looks at the game after the script's end, before it closes.
inline ScriptRun PlayScript(const std::string& dir, const std::string& script, bool developer = false,
                            const std::string& adVideo = "", const std::function<void()>& atEnd = {}) {
    engine::Runtime::Get().Reset();
    const std::string path = (std::filesystem::path(dir) / "play.txt").string();
    std::ofstream(path) << script;
    app::AppOptions options;
    options.dataDir = dir;
    options.headless = true;
    options.fixedDt = Frame;
    options.developer = developer;
    options.inputScript = path;
    options.adVideo = adVideo;
    std::ostringstream captured;
    std::streambuf* old = std::cerr.rdbuf(captured.rdbuf());
    ScriptRun run;
    {
        app::GameApp game;
        run.code = game.Start(options) ? game.Run() : 1;
        if (atEnd) atEnd();
    }
    std::cerr.rdbuf(old);
    run.errors = captured.str();
    return run;
}

// Runs an aquarium-sim command in this process; returns its exit code and what it printed.
inline int Sim(int (*command)(std::span<const std::string>), std::vector<std::string> args, std::string* out = nullptr) {
    std::ostringstream captured;
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    const int code = command(args);
    std::cout.rdbuf(old);
    if (out) *out = captured.str();
    return code;
}

// The game as the program runs it with --headless --fixed-dt, with scripted input.
struct Game {
    app::GameApp app;
    engine::ScriptedInput* script = nullptr;

    // `consentAccepted`: as for a player who accepted on an earlier start, so the game goes straight
    // on to the tank; false shows the consent screen of a first start.
    explicit Game(const std::string& dataDir, bool consentAccepted = true) {
        if (consentAccepted) engine::PrefStore::OpenInDataDir(dataDir)->SetInt("WasConsentAccepted", 1);
        app::AppOptions options;
        options.dataDir = dataDir;
        options.headless = true;
        options.fixedDt = Frame;
        EXPECT_TRUE(app.Start(options));
        script = &engine::InputSystem::UseScript();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) app.Frame(Frame);
    }
    // Runs until `done` holds; false after maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            app.Frame(Frame);
        }
        return done();
    }
};

// ---- finding the interface by name, as a player finds it by sight ----
// The object at "Name" or "Name/Child/..." (the first part named anywhere), shown or not.
inline engine::GameObject* Named(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true)) {
        if (t->gameObject()->name() != first) continue;
        if (slash == std::string::npos) return t->gameObject();
        if (engine::Transform* child = t->Find(path.substr(slash + 1))) return child->gameObject();
    }
    return nullptr;
}
template <class T>
T* Widget(const std::string& name) {
    engine::GameObject* go = Named(name);
    return go ? go->GetComponent<T>() : nullptr;
}
inline std::string TextOf(const std::string& path) {
    engine::GameObject* go = Named(path);
    auto* t = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
    return t ? t->text() : std::string("<missing " + path + ">");
}
inline bool InGame() {
    return engine::Runtime::Get().activeSceneName() == "GameScene" && game::PauseGame::canPauseGame;
}
inline void Press(const std::string& name) {
    auto* b = Widget<engine::Button>(name);
    ASSERT_NE(b, nullptr) << name;
    b->Press();
}

}  // namespace e2e

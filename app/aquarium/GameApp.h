#pragma once
// The game program without its main(): sets up the player's store in the data folder, the content,
// the platform backends (a real window, GL, SDL sound and input, or the null ones when headless),
// registers the scenes and runs the frame loop from "GlobalScene". Tests drive it headless, frame by
// frame, with their own input script and clock.
#include <memory>

#include "app/aquarium/AppOptions.h"
#include "app/aquarium/InputScript.h"
#include "engine/storage/DataDirLock.h"

namespace engine {
class ScriptedInput;
class Window;
class SdlInputBackend;
}  // namespace engine

namespace app {

class GameApp {
public:
    GameApp();
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // False (after an error line on stderr) when the window cannot be had.
    bool Start(const AppOptions& options);
    // One frame: `dt` seconds (the fixed frame time when one was given).
    void Frame(float dt);
    // Runs until the frame count is reached or the player quits; writes the screenshot; tells the
    // game it quits (so it saves). Returns the exit code.
    int Run();
    // Tells the game it quits, then takes everything down. Safe to call twice.
    void Shutdown();

    int framesRun() const { return frames_; }
    // The input script, when one was given (its commands replace the devices' input).
    InputScript* script() const { return script_.get(); }
    const AppOptions& options() const { return options_; }

private:
    void OnFocus(bool focused);

    AppOptions options_;
    engine::DataDirLock lock_;
    std::unique_ptr<engine::Window> window_;
    engine::SdlInputBackend* sdlInput_ = nullptr;
    std::unique_ptr<InputScript> script_;
    engine::ScriptedInput* scriptInput_ = nullptr;
    int frames_ = 0;
    bool started_ = false;
    bool paused_ = false;
};

}  // namespace app

/*
 * Brings the game up, runs its frame loop and takes it down again. Start works in dependency
 * order: the locked data folder and its store, the content, the services, the render, audio and
 * input systems, and last the scenes. Run then repeats script input, Frame and pacing until the
 * game quits, the frame limit is reached or the script ends. Headless and windowed play share that
 * loop and differ in their backends and pacing. started_ is set by the last step of Start, and
 * without it Run returns 1 and Shutdown does nothing.
 */
#include "app/aquarium/GameApp.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/aquarium/PictureGlass.h"
#include "app/aquarium/PictureInspect.h"
#include "app/aquarium/PictureView.h"
#include "app/aquarium/PlatformServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/sdl/SdlInputBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Window.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "game/data/GameData.h"
#include "game/devtools/DeveloperPanel.h"
#include "game/persistence/ContentGuard.h"
#include "game/persistence/PlayerNotices.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GlobalScene.h"
#include "game/screens/LocalAdNetwork.h"
#include "game/services/AdsManager.h"
#include "game/services/ScriptedAdNetwork.h"
#include "game/services/Services.h"

namespace app {

namespace {

// A window can be shown: an X or Wayland display, or a video driver asked for by name.
bool DisplayAvailable() {
    // Only the variables are read, and an empty one counts as unset; whether the display answers
    // shows later, when the window is created.
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

}  // namespace

GameApp::GameApp() = default;

// Covers callers that drive Frame themselves and never reach the end of Run; after Run it does
// nothing more.
GameApp::~GameApp() { Shutdown(); }

bool GameApp::Start(const AppOptions& options) {
    options_ = options;
    // Tested before the data folder is created or locked, so a start refused here leaves nothing
    // behind on disk.
    if (!options.headless && !DisplayAvailable()) {
        std::cerr << "aquarium: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "run with --headless to play without a window\n";
        return false;
    }
    std::error_code ec;
    // The error_code form does not throw. If the folder cannot be made, the lock is skipped and
    // the start goes on; a store that is only in memory is then reported to the player as a
    // notice.
    std::filesystem::create_directories(options.dataDir, ec);
    // One game per data folder: a second copy would overwrite the first one's saves.
    std::string lockError;
    if (!ec && !lock_.TryLock(options.dataDir, lockError)) {
        std::cerr << "aquarium: " << lockError << "; close it first\n";
        return false;
    }
    engine::Application::SetPersistentDataPath(options.dataDir);
    engine::PlayerPrefs::SetStore(engine::PrefStore::OpenInDataDir(options.dataDir));
    // Has to come before ContentGuard::CheckAtStart, which is handed the shared content.
    if (!options.contentDir.empty()) game::GameData::SetShared(game::GameData::Load(options.contentDir));
    InstallPlatformServices();
    if (engine::PlayerPrefs::Store().IsInMemory())
        game::PlayerNotices::Post(game::PlayerNotices::Text("NoticeStoreUnwritable", {options.dataDir}));
    game::ContentGuard::CheckAtStart(game::GameData::Shared());
    game::Services::InstallLocal(options.dataDir);
    if (options.adVideo.empty()) {
        game::AdsManager::Instance().SetNetwork(std::make_unique<game::LocalAdNetwork>());
    } else {
        // The result is used without a test, so adVideo must be a name that ParseOutcome knows.
        // ParseAppOptions lets no other through; options filled in by hand have to keep to this as
        // well.
        game::AdsManager::Instance().UseScripted().outcome = *game::ScriptedAdNetwork::ParseOutcome(options.adVideo);
    }

    engine::Runtime& rt = engine::Runtime::Get();
    // window_ stays null on this path, and Run uses that to choose how it paces frames.
    if (options.headless) {
        rt.AddSystem<engine::RenderSystem>(std::make_unique<engine::NullRenderer>(options.width, options.height));
        rt.AddSystem<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>());
        rt.AddSystem<engine::InputSystem>();
    } else {
        engine::WindowOptions wo;
        wo.width = options.width;
        wo.height = options.height;
        window_ = engine::Window::Create(wo);
        if (!window_) {
            std::cerr << "aquarium: no window could be opened (is a display available? try --headless)\n";
            return false;
        }
        // SDL falls back to an invisible surface when it finds no display; only a driver asked for
        // by name (tests ask for "offscreen") may be one.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        // DisplayAvailable sees only variables, so a DISPLAY that names a dead server gets this
        // far and is caught here. SDL_VIDEODRIVER=offscreen passes, because the driver was asked
        // for.
        if (driver && (!asked || !*asked) && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
            std::cerr << "aquarium: no display to open a window on (only SDL's " << driver
                      << " surface); run with --headless to play without a window\n";
            window_.reset();
            return false;
        }
        auto renderer = std::make_unique<engine::GlRenderer>(*window_);
        if (!renderer->ok()) {
            std::cerr << "aquarium: the OpenGL 3.3 renderer could not start\n";
            return false;
        }
        engine::Log::Info("OpenGL: " + window_->glDescription());
        rt.AddSystem<engine::RenderSystem>(std::move(renderer));
        rt.AddSystem<engine::AudioSystem>(std::make_unique<engine::SdlAudioBackend>());
        auto input = std::make_unique<engine::SdlInputBackend>();
        // The input system takes ownership below, so this is only a borrowed pointer. It is
        // cleared when a script takes over and in Shutdown.
        sdlInput_ = input.get();
        const engine::Vector2Int size = window_->size();
        const engine::Vector2Int pixels = window_->drawableSize();
        // Window units and drawable pixels can differ on high-density screens, so the backend gets
        // both sizes.
        sdlInput_->SetWindowSize(size.x, size.y, pixels.x, pixels.y);
        // Losing focus or being minimised is the desktop's "sent to the background": the game saves.
        sdlInput_->SetEventHook([this](const SDL_Event& e) {
            // The hook captures this, so the GameApp must outlive the input backend; Shutdown
            // resets the runtime while the object still exists.
            if (e.type != SDL_WINDOWEVENT) return;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: OnFocus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: OnFocus(true); break;
                default: break;
            }
        });
        rt.AddSystem<engine::InputSystem>(std::move(input));
    }

    // The species is tested first because --view-fish sets hasView too; the other way round, the
    // camera would get the two default points at the origin.
    if (!options.viewFish.empty()) {
        rt.AddSystem<PictureView>(options.viewFish);
    } else if (options.hasView) {
        rt.AddSystem<PictureView>(engine::Vector3(options.viewFrom[0], options.viewFrom[1], options.viewFrom[2]),
                                  engine::Vector3(options.viewAt[0], options.viewAt[1], options.viewAt[2]));
    }

    if (!options.inputScript.empty()) {
        script_ = std::make_unique<InputScript>();
        std::string error;
        // The whole script is parsed here, so a bad line stops the start before any scene is
        // loaded.
        if (!InputScript::Load(options.inputScript, *script_, error)) {
            std::cerr << "aquarium: input script " << options.inputScript << ": " << error << "\n";
            script_.reset();
            return false;
        }
        // The script is the only input from now on.
        scriptInput_ = &engine::InputSystem::UseScript();
        sdlInput_ = nullptr;
    }
    // The flag is static and outlives this object, so it is written on each start, also when
    // false; a second GameApp in the same process does not inherit the first one's mode.
    game::DeveloperPanel::DeveloperMode = options.developer;
    if (!options.inspect.empty()) rt.AddSystem<PictureInspect>(options.inspect);
    if (!options.glass.empty()) rt.AddSystem<PictureGlass>(options.glass);

    // Scenes are loaded by name, so they are registered before LoadScene asks for one.
    game::GlobalScene::Register();
    game::GameScene::Register();
    rt.LoadScene(game::GlobalScene::Name);
    started_ = true;
    return true;
}

void GameApp::OnFocus(bool focused) {
    // Lets only real changes through. Minimising can send both a focus loss and a minimise event:
    // the first sets paused_, the second finds it set and returns, so the game is told once.
    if (focused == !paused_) return;
    paused_ = !focused;
    engine::Runtime::Get().NotifyPause(paused_);
}

void GameApp::Frame(float dt) {
    engine::Runtime::Get().Tick(dt);
    // Frames played by direct calls count toward the limit in Run as well: after 10 calls, a limit
    // of 30 leaves 20 for the loop.
    ++frames_;
}

int GameApp::Run() {
    if (!started_) return 1;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // With a limit of 0 the body is skipped, but the screenshot and the shutdown below still
    // happen.
    while (!engine::Application::quitRequested() && (options_.frames < 0 || frames_ < options_.frames)) {
        float dt = options_.fixedDt;
        const auto now = Clock::now();
        if (dt <= 0.0f) {
            // Real time, but never a giant step after a stall (a dragged window, a debugger).
            dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            // On the first frame, last was read only a moment earlier, so the measured time is
            // close to zero; a normal 60 Hz step is used instead.
            if (frames_ == 0) dt = 1.0f / 60.0f;
        }
        last = now;
        if (script_) {
            std::string error;
            // Runs before the tick so that the input it queues is there for this frame.
            const InputScript::Status status = script_->BeforeFrame(*scriptInput_, error);
            if (status == InputScript::Status::Failed) {
                std::cerr << "aquarium: input script " << options_.inputScript << ": " << error << "\n";
                // The game is still told that it quits, but no screenshot is written on this path.
                Shutdown();
                return 1;
            }
            // Leaves before another frame is played, so the screenshot shows the last frame the
            // script waited for.
            if (status == InputScript::Status::Finished) break;
        }
        Frame(dt);
        // Frame alone does not advance the script, so a caller with its own loop must also call
        // BeforeFrame and AfterFrame.
        if (script_) script_->AfterFrame();
        const int fps = engine::Application::targetFrameRate();
        if (window_) {
            window_->LimitFrameRate(fps);
        } else if (options_.fixedDt <= 0.0f && fps > 0) {
            // The wait is counted from the start of the frame, so the work is part of it: at 60
            // fps a frame that took 5 ms sleeps about 11.7 ms, and one that overran does not
            // sleep. Headless runs with a fixed step skip this and go at full speed.
            std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(1.0 / fps)));
        }
    }
    int code = 0;
    // Must come before Shutdown, which takes the renderer down. A failed write changes the exit
    // code but does not skip the shutdown.
    if (!options_.screenshot.empty() && !engine::Screenshot::Capture(options_.screenshot)) {
        std::cerr << "aquarium: the screenshot " << options_.screenshot << " could not be written\n";
        code = 1;
    }
    Shutdown();
    return code;
}

void GameApp::Shutdown() {
    if (!started_) return;
    // Cleared before the game is notified, so a call made from within the quit handling returns at
    // once.
    started_ = false;
    // Sent while the scene objects still exist, so that they can save.
    engine::Runtime::Get().NotifyQuit();
    // Scene objects first, while the GL context is still there for their GPU copies.
    engine::Runtime::Get().Reset();
    sdlInput_ = nullptr;
    // The data folder lock is not released here; it is held until the GameApp itself is destroyed.
    window_.reset();
}

}  // namespace app

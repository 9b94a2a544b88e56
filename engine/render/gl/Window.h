#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context (functions through libepoxy).
// Resizable; vsync when the driver allows it. Without a display set SDL_VIDEODRIVER=offscreen (tests
// do) and the same GL runs on Mesa's software rasteriser.
// The window does not poll events: the input facility does, and the renderer reads the drawable
// size every frame, so a resize shows up whoever handled the event.
#include <chrono>
#include <memory>
#include <string>

#include "engine/math/Vector2Int.h"
#include "engine/render/ImageCodec.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Aquarium";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
};

class Window {
public:
    // nullptr after an error log line when SDL video or the GL context cannot be had.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    // Size in screen coordinates, and in pixels (they differ on high-density displays).
    Vector2Int size() const;
    Vector2Int drawableSize() const;
    void SetSize(int width, int height);
    void SetTitle(const std::string& title);
    bool vsync() const { return vsync_; }
    // "renderer, version" of the GL implementation, for the log.
    const std::string& glDescription() const { return glDescription_; }

    void MakeCurrent();
    void Swap();
    // Sleeps so that frames come at most `fps` per second; <= 0 leaves pacing to vsync.
    void LimitFrameRate(int fps);
    // The default framebuffer's back buffer as drawn so far (before Swap), rows bottom first.
    bool ReadPixels(ImageData& out) const;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    bool ownsVideo_ = false;
    std::string glDescription_;
    std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace engine

/*
 * Opens a window together with its GL context and tears both down again. Create goes through SDL
 * video, window, context and version check in that order; a failure at any step drops the
 * half-built object, whose destructor undoes the steps that had succeeded. A generation number
 * shared by the whole file changes as contexts come and go. The other methods mostly pass straight
 * to SDL, apart from frame pacing and reading pixels back.
 */
#include "engine/render/gl/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/render/gl/GlContext.h"

namespace engine {

namespace gl {
namespace {
// Zero means no live context. The counter is not reset on destruction, so successive windows give
// 1, 0, 2, and a remembered 1 does not match the second context.
uint32_t g_generation = 0;
uint32_t g_counter = 0;
}  // namespace
void ContextCreated() { g_generation = ++g_counter; }
void ContextDestroyed() { g_generation = 0; }
uint32_t Generation() { return g_generation; }
}  // namespace gl

std::unique_ptr<Window> Window::Create(const WindowOptions& o) {
    std::unique_ptr<Window> w(new Window());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(Str("Could not start SDL video: ", SDL_GetError()));
            return nullptr;
        }
        // Set only when this call started SDL video, so the destructor leaves a subsystem that was
        // already running alone.
        w->ownsVideo_ = true;
    }
    // SDL applies these attributes while creating the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  o.width > 0 ? o.width : 1280, o.height > 0 ? o.height : 720, flags);
    if (!w->window_) {
        Log::Error(Str("Could not open the window: ", SDL_GetError()));
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Log::Error(Str("Could not create an OpenGL 3.3 core context: ", SDL_GetError()));
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    // The version is major times ten plus minor, so 3.1 arrives as 31. The query needs the context
    // made current above.
    if (epoxy_gl_version() < 33) {
        Log::Error(Str("OpenGL 3.3 is needed; the driver offers ", epoxy_gl_version() / 10, ".", epoxy_gl_version() % 10));
        return nullptr;
    }
    gl::ContextCreated();
    // True only when vsync was asked for and the driver accepted it.
    w->vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->glDescription_ = Str(renderer ? renderer : "?", ", ", version ? version : "?");
    Log::Info(Str("OpenGL: ", w->glDescription_, w->vsync_ ? " (vsync)" : ""));
    return w;
}

Window::~Window() {
    if (context_) {
        gl::ContextDestroyed();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2Int Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

Vector2Int Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w > 0 ? w : 1, h > 0 ? h : 1};
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }
void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }
void Window::Swap() { SDL_GL_SwapWindow(window_); }

// At 50 fps a frame lasts 20 ms: with the last frame at 100 ms and now at 112, it sleeps until 120
// and stores 120, not the wake-up time, so oversleeping does not add up. A late frame stores now
// instead, so lost time is not caught up. The first call only records the time.
void Window::LimitFrameRate(int fps) {
    const auto now = std::chrono::steady_clock::now();
    if (fps > 0 && lastFrame_.time_since_epoch().count() != 0) {
        const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / fps));
        const auto due = lastFrame_ + frame;
        if (now < due) {
            std::this_thread::sleep_until(due);
            lastFrame_ = due;
            return;
        }
    }
    lastFrame_ = now;
}

bool Window::ReadPixels(ImageData& out) const {
    const Vector2Int s = drawableSize();
    out.width = s.x;
    out.height = s.y;
    out.pixels.resize(static_cast<size_t>(s.x) * s.y);
    // Framebuffer 0 stays bound for reading afterwards, so code that reads from another one must
    // bind it again.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    // Blending can leave any alpha in the back buffer; the image is made opaque.
    for (Color32& p : out.pixels) p.a = 255;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine

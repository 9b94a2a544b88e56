/*
 * Keeps the program's global settings in one file-local struct that the static accessors read and
 * write directly, without a lock.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {
namespace {
struct AppState {
    int fps = -1;
    bool quit = false;
    bool focused = true;
    std::string dataPath = ".";
    std::string language = "English";
    std::function<void(const std::string&)> openUrl;
};
AppState g;
StaticReset g_reset([] {
    // The data path and language are the program's settings; keep them, reset the rest.
    g.fps = -1;
    g.quit = false;
    g.focused = true;
    g.openUrl = nullptr;
});
}  // namespace

int Application::targetFrameRate() { return g.fps; }
void Application::SetTargetFrameRate(int fps) { g.fps = fps; }
// Only raises a flag for quitRequested to report; the reset lambda is what lowers it again.
void Application::Quit() { g.quit = true; }
bool Application::quitRequested() { return g.quit; }
// Returns a reference to the stored string, so a later SetPersistentDataPath changes what the
// caller sees through it; copy it to keep the old value.
const std::string& Application::persistentDataPath() { return g.dataPath; }
void Application::SetPersistentDataPath(std::string path) { g.dataPath = std::move(path); }
const std::string& Application::systemLanguage() { return g.language; }
void Application::SetSystemLanguage(std::string language) { g.language = std::move(language); }
bool Application::isFocused() { return g.focused; }
void Application::SetFocused(bool focused) { g.focused = focused; }

void Application::OpenURL(const std::string& url) {
    if (g.openUrl) {
        // Without a handler, as at startup or after a reset, the address is only logged.
        g.openUrl(url);
    } else {
        Log::Info("Open URL: " + url);
    }
}
void Application::SetOpenUrlHandler(std::function<void(const std::string&)> handler) {
    g.openUrl = std::move(handler);
}

}  // namespace engine

/*
 * Connects the engine to the desktop's locale variables and browser. InstallPlatformServices
 * registers OpenWithXdgOpen as the handler for web addresses and sets the language once, from the
 * environment as it stands at that call. The environment lookup is passed in as a function, so
 * SystemLanguage can run on made-up variables.
 */
#include "app/aquarium/PlatformServices.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace app {

std::string LanguageFromLocale(const std::string& locale) {
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "English";
    // "ll", "ll_CC", "ll_CC.charset@modifier": the language is the letters before the first separator.
    const std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    struct Entry {
        const char* code;
        const char* name;
    };
    static const Entry table[] = {{"pl", "Polish"},     {"en", "English"},   {"de", "German"},  {"fr", "French"},
                                  {"es", "Spanish"},    {"it", "Italian"},   {"pt", "Portuguese"},
                                  {"ru", "Russian"},    {"uk", "Ukrainian"}, {"cs", "Czech"},   {"nl", "Dutch"}};
    for (const Entry& e : table)
        if (code == e.code) return e.name;
    return "Unknown";
}

std::string SystemLanguage(const std::function<const char*(const char*)>& getenv) {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first variable with text decides, even if its language turns out to be "Unknown";
        // later ones are not tried then.
        if (const char* v = getenv(var); v && *v) return LanguageFromLocale(v);
    }
    return "English";
}

void OpenWithXdgOpen(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        engine::Log::Warning("Not opening an address that is not a web page: " + url);
        return;
    }
    const pid_t child = fork();
    if (child < 0) {
        engine::Log::Warning("Could not start the browser: fork failed");
        return;
    }
    if (child == 0) {
        // A second fork detaches the browser so no zombie is left behind.
        if (fork() == 0) {
            char program[] = "xdg-open";
            std::string address = url;
            char* argv[] = {program, address.data(), nullptr};
            execvp(program, argv);
            // Reached when execvp fails. _exit skips the exit handlers and the unwritten stdio
            // buffers copied from the game's process.
            _exit(127);
        }
        _exit(0);
    }
    // The middle process exits right after its own fork, so this wait is short and does not last
    // as long as the browser.
    int status = 0;
    waitpid(child, &status, 0);
}

void InstallPlatformServices() {
    engine::Application::SetOpenUrlHandler(OpenWithXdgOpen);
    engine::Application::SetSystemLanguage(SystemLanguage([](const char* name) { return std::getenv(name); }));
}

}  // namespace app

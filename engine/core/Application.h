#pragma once
// The running program: frame-rate target, quit, data path, system language, opening a web address.
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // -1: platform default
    static void Quit();
    static bool quitRequested();
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // A language name in English as the platform reports it ("English", "Polish", ...).
    static const std::string& systemLanguage();
    static void SetSystemLanguage(std::string language);
    // Opens a web address in the browser through the handler the program installed.
    static void OpenURL(const std::string& url);
    static void SetOpenUrlHandler(std::function<void(const std::string&)> handler);
    static bool isFocused();
    static void SetFocused(bool focused);
};

}  // namespace engine

#pragma once
// What the desktop gives the game from the system: the player's language from the locale variables
// and a browser for web addresses.
#include <functional>
#include <string>

namespace app {

// A language name as the text tables name them, from a locale such as "pl_PL.UTF-8": "Polish",
// "English", "German", ...; "English" for the C and POSIX locales, "Unknown" for a language the game
// has no name for.
std::string LanguageFromLocale(const std::string& locale);

// The system language from the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty (the
// order in which the C library picks the language of messages); "English" when none is.
std::string SystemLanguage(const std::function<const char*(const char*)>& getenv);

// Opens a web address with xdg-open: the address is one argument of its own, never read by a shell.
// Only http and https addresses are opened; anything else is refused with a warning.
void OpenWithXdgOpen(const std::string& url);

// Sets the system language from the environment and the browser handler.
void InstallPlatformServices();

}  // namespace app

#pragma once
// Term lookup in the player's language. The tables are the content's text files
// (content/texts/<code>.json, through GameData::Shared()); a language is named as the settings list
// names it ("English", "Polish").
//
// The first lookup after installation (or after a progress reset) chooses the language: the stored
// "Language" if there is one, else Polish on a Polish system and English on any other, and marks the
// choice made under "WasLanguageInitialized". A term the table lacks is logged as an error and comes
// back as ">key<" so it shows on screen instead of an empty label.
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct TextTable;

class LocalizedTexts {
public:
    // The text of a term in the current language.
    static std::string Get(std::string_view sStringID);
    // Stores the name under "Language" and makes it the current language of the tables.
    static void SetLanguage(std::string_view sLocale);

    // ---- the tables behind the lookup ----
    // Names of every language the content ships, in content order.
    static std::vector<std::string> GetAllLanguages();
    // The language lookups use now. Before any choice: the stored "Language" when the content has
    // it, else English (else the first table).
    static std::string CurrentLanguage();
    // A found / not-found lookup in the current language, without the first-start choice or the
    // error line.
    static bool TryGetTranslation(std::string_view key, std::string& out);
};

}  // namespace game

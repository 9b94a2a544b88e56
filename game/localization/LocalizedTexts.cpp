/*
 * Looks terms up in the table of the current language, whose name is cached in g_current.
 * CurrentTable fills the cache from the stored preference on first use and does not read the store
 * again while it is filled, so a change of language has to go through SetLanguage, which updates
 * both. Get puts the first-start choice before the lookup and a visible marker after a miss.
 */
#include "game/localization/LocalizedTexts.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/data/GameData.h"
#include "game/data/TextTable.h"
#include "game/session/PrefKeys.h"

namespace game {

namespace {

// The tables' own current language; empty until something asks, then taken from the store.
std::string g_current;
engine::StaticReset g_reset([] { g_current.clear(); });

// The name must match exactly, upper and lower case included; no match gives nullptr.
const TextTable* FindByLanguage(std::string_view language) {
    for (const TextTable& t : GameData::Shared().TextTables())
        if (t.language == language) return &t;
    return nullptr;
}

const TextTable* DefaultTable() {
    if (const TextTable* english = FindByLanguage("English")) return english;
    const auto& tables = GameData::Shared().TextTables();
    return tables.empty() ? nullptr : &tables.front();
}

const TextTable* CurrentTable() {
    if (g_current.empty()) {
        const std::string stored = engine::PlayerPrefs::GetString(PrefKeys::Language);
        // A stored name that has no table is passed over but stays in the store.
        if (!stored.empty() && FindByLanguage(stored)) {
            g_current = stored;
        } else if (const TextTable* fallback = DefaultTable()) {
            g_current = fallback->language;
        }
    }
    // With no tables at all the cache stays empty, this returns nullptr, and the next call tries
    // again.
    return FindByLanguage(g_current);
}

}  // namespace

std::string LocalizedTexts::Get(std::string_view sStringID) {
    if (!engine::PlayerPrefs::HasKey(PrefKeys::WasLanguageInitialized)) {
        std::string language;
        if (engine::PlayerPrefs::HasKey(PrefKeys::Language)) {
            language = engine::PlayerPrefs::GetString(PrefKeys::Language);
        } else {
            language = engine::Application::systemLanguage() == "Polish" ? "Polish" : "English";
        }
        // Must come before the lookup below, so that even the very first term is read in the
        // chosen language. The flag that follows keeps later calls from choosing again.
        SetLanguage(language);
        engine::PlayerPrefs::SetInt(PrefKeys::WasLanguageInitialized, 1);
    }
    std::string text;
    if (TryGetTranslation(sStringID, text)) return text;
    engine::Log::Error(engine::Str("Trying to translate key ", sStringID, " which is not translated"));
    return engine::Str(">", sStringID, "<");
}

void LocalizedTexts::SetLanguage(std::string_view sLocale) {
    // Written before the check, so a name the tables lack is still stored while g_current keeps
    // its old value.
    engine::PlayerPrefs::SetString(PrefKeys::Language, sLocale);
    if (FindByLanguage(sLocale)) {
        g_current = std::string(sLocale);
    } else {
        // Keep showing the language we have rather than nothing but keys.
        engine::Log::Warning(engine::Str("Language ", sLocale, " is not in the text tables"));
    }
}

std::vector<std::string> LocalizedTexts::GetAllLanguages() {
    std::vector<std::string> names;
    for (const TextTable& t : GameData::Shared().TextTables()) names.push_back(t.language);
    return names;
}

std::string LocalizedTexts::CurrentLanguage() {
    const TextTable* table = CurrentTable();
    return table ? table->language : std::string();
}

// `out` is written only when the term is found, so the caller's text survives a miss.
bool LocalizedTexts::TryGetTranslation(std::string_view key, std::string& out) {
    const TextTable* table = CurrentTable();
    if (!table) return false;
    const std::string* text = table->Find(key);
    if (!text) return false;
    out = *text;
    return true;
}

}  // namespace game

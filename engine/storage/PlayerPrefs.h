#pragma once
// The game's preferences, one static entry point over the current PrefStore. The app sets the
// file store of its data dir at start; until then (and in every test, after the statics reset) an
// empty in-memory store is used.
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/PrefStore.h"

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every set is already committed when it returns; kept so callers can say "save now" anyway.
    static void Save();

    // Replaces the current store (null goes back to a fresh in-memory one on next use).
    static void SetStore(std::unique_ptr<PrefStore> store);
    static PrefStore& Store();
};

}  // namespace engine

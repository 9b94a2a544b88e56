/*
 * Reads the settings from JSON into a struct that already holds the defaults, replacing a value
 * only when its key is present with the expected type. One bad field therefore leaves the others
 * intact. Shared keeps the loaded result until the static reset, so later edits to the file are
 * not seen before then.
 */
#include "game/services/ServiceSettings.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/JsonValue.h"
#include "game/data/GameData.h"

namespace game {

namespace {
std::optional<ServiceSettings> g_shared;
// The reset destroys the stored settings, so a reference obtained from Shared must not be kept
// across it.
engine::StaticReset g_reset([] { g_shared.reset(); });
}  // namespace

ServiceSettings& ServiceSettings::Shared() {
    if (!g_shared) g_shared = Load((GameData::Shared().ContentDir() / "services.json").string());
    return *g_shared;
}

ServiceSettings ServiceSettings::Load(const std::string& path) {
    ServiceSettings s;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Warning("No service settings at " + path + "; using the defaults");
        return s;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::JsonValue root;
    std::string error;
    if (!engine::JsonValue::Parse(text, root, &error) || !root.IsObject()) {
        engine::Log::Warning("Service settings " + path + " are not a JSON object (" + error + "); using the defaults");
        return s;
    }
    if (const auto* v = root.Find("privacyPolicyUrl"); v && v->IsString()) s.privacyPolicyUrl = v->AsString();
    if (const auto* v = root.Find("consentFormRequired"); v && v->IsBool()) s.consentFormRequired = v->AsBool();
    // A value of the wrong type is passed over without a warning: "maintenance": "true" is a
    // string, so the flag stays false.
    if (const auto* v = root.Find("maintenance"); v && v->IsBool()) s.maintenance = v->AsBool();
    if (const auto* v = root.Find("adAppKey"); v && v->IsString()) {
        const std::string key = v->AsString();
        // Both tests are needed: "abc" has only allowed characters but the wrong length, while
        // "ABCDEF012" has 9 characters and fails on its first capital.
        const bool wellFormed = key.size() == 9 && key.find_first_not_of("0123456789abcdef") == std::string::npos;
        if (wellFormed) {
            s.adAppKey = key;
        } else {
            engine::Log::Warning("Service settings " + path + ": adAppKey must be 9 lowercase hexadecimal characters; using the default");
        }
    }
    return s;
}

}  // namespace game

#pragma once
// The settings of the services around the game, read once from "services.json" in the content folder:
//
//   privacyPolicyUrl     the maker's privacy-policy page, opened from the consent screen and the
//                        settings (only http and https addresses are opened)
//   consentFormRequired  true where the law asks for the separate privacy form after the consent
//                        screen (it is shown once; the answer is kept); false shows no form
//   maintenance          true keeps the game closed behind the maintenance notice
//   adAppKey             the game's application key at the ad network: 9 lowercase hexadecimal
//                        characters (anything else is refused with a warning)
//
// A missing or damaged file logs a warning and leaves the defaults below.
#include <string>

namespace game {

struct ServiceSettings {
    std::string privacyPolicyUrl = "https://aquarium-game.example/privacy";
    bool consentFormRequired = false;
    bool maintenance = false;
    std::string adAppKey = "4f1c2a9e7";

    // Loaded from the shared game data's content folder on first use; tests may replace it.
    static ServiceSettings& Shared();
    static ServiceSettings Load(const std::string& path);
};

}  // namespace game

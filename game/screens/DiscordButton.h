#pragma once
// Opens the community chat invitation in the system browser.
#include <string>

#include "engine/core/Component.h"

namespace game {

class DiscordButton : public engine::Component {
public:
    std::string discordURL;

    void OpenDiscordURL();
};

}  // namespace game

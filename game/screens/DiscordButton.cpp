/*
 * Hands the address configured on the component to the engine's URL opener.
 */
#include "game/screens/DiscordButton.h"

#include "engine/core/Application.h"

namespace game {

void DiscordButton::OpenDiscordURL() { engine::Application::OpenURL(discordURL); }

}  // namespace game

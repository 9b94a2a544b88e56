/*
 * Writes the given level and experience to whichever of its three widgets are present, storing
 * nothing itself.
 */
#include "game/economy/PlayerLevelUI.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void PlayerLevelUI::UpdateUI(int playerLevel, int currentExpValue, int nextLevelExpThreshold) {
    if (engine::Text* t = playerLevelLabel.get()) t->SetText(std::to_string(playerLevel));
    if (engine::Text* t = playerExpLabel.get())
        t->SetText(std::to_string(currentExpValue) + "/" + std::to_string(nextLevelExpThreshold));
    // The fill is a fraction: 30 of 120 gives 0.25. A zero threshold shows an empty bar and avoids
    // dividing by zero.
    if (engine::Image* fill = playerExpFill.get())
        fill->SetFillAmount(nextLevelExpThreshold == 0
                                ? 0.0f
                                : static_cast<float>(currentExpValue) / static_cast<float>(nextLevelExpThreshold));
}

}  // namespace game

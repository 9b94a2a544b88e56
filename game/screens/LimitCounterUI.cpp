/*
 * Writes a count and its limit into the label, for example 3 and 10 as "3/10".
 */
#include "game/screens/LimitCounterUI.h"

#include <string>

#include "engine/ui/Text.h"

namespace game {

void LimitCounterUI::UpdateUI(int currentValue, int maxValue) {
    if (engine::Text* label = limitedResourceLabel.get())
        label->SetText(std::to_string(currentValue) + "/" + std::to_string(maxValue));
}

}  // namespace game

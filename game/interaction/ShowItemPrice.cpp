/*
 * Composes the sell label from the translated term, a sprite tag for the icon and the price, then
 * shows the block with its button enabled, whatever the price.
 */
#include "game/interaction/ShowItemPrice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

std::string ShowItemPrice::PriceText(const std::string& sellTerm, int price) {
    return sellTerm + " <sprite=0>" + std::to_string(price);
}

void ShowItemPrice::Show(int price) {
    if (sellButton) sellButton->SetInteractable(true);
    if (valueField) valueField->SetText(PriceText(LocalizedTexts::Get("TextSell"), price));
    gameObject()->SetActive(true);
}

}  // namespace game

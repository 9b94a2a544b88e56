/*
 * Writes the translated description and hides the whole object when the resulting text is empty,
 * whether the key was empty or its translation is.
 */
#include "game/interaction/ShowItemInformations.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

void ShowItemInformations::Show(const std::string& descriptionKey) {
    const std::string text = descriptionKey.empty() ? std::string() : LocalizedTexts::Get(descriptionKey);
    if (valueField) valueField->SetText(text);
    gameObject()->SetActive(!text.empty());
}

}  // namespace game

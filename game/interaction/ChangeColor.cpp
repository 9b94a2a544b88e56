/*
 * Gives a lamp one colour from the list, either this entry's own by index (SetColor) or the one
 * matching a stored colour (SetColorFromCode). Both end in Apply, which records the name, colours
 * the light and closes the list.
 */
#include "game/interaction/ChangeColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/aquarium/LampColorInfo.h"
#include "game/interaction/SetColorManager.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

int ChangeColor::ColorIndex(const std::vector<engine::Color>& list, const engine::Color& color) {
    for (size_t i = 0; i < list.size(); ++i) {
        const engine::Color& c = list[i];
        const float dr = c.r - color.r, dg = c.g - color.g, db = c.b - color.b, da = c.a - color.a;
        // Comparing squares saves a root: 1e-10 means a distance of 0.00001, so a component off by
        // 0.000001 still matches and one off by 0.001 does not.
        if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return static_cast<int>(i);
    }
    // Also the answer for an empty list, so a caller must check for that before indexing.
    return 0;
}

std::string ChangeColor::ColorName(int index) {
    return index >= 0 && index < static_cast<int>(ColorNames.size()) ? ColorNames[static_cast<size_t>(index)] : "";
}

void ChangeColor::SetColor() {
    // A light set on this entry wins over the inspected one.
    engine::Light* lamp = currentLampLight ? currentLampLight.get() : SetColorManager::currentLight.get();
    if (!lamp) {
        engine::Log::Warning("No lamp is inspected; the colour " + itemName + " is not applied");
        return;
    }
    if (numberOfColor < 0 || numberOfColor >= static_cast<int>(listOfColors.size())) {
        engine::Log::Error("Lamp colour " + std::to_string(numberOfColor) + " is not in the list of " +
                           std::to_string(listOfColors.size()));
        return;
    }
    Apply(itemName, listOfColors[static_cast<size_t>(numberOfColor)], lamp);
}

void ChangeColor::SetColorFromCode(const engine::Color& color, engine::Light* lampLight) {
    if (!lampLight) return;
    const int index = ColorIndex(listOfColors, color);
    // When the list has entries, a colour that matches none is replaced by entry 0, not applied as
    // given.
    const engine::Color applied = listOfColors.empty() ? color : listOfColors[static_cast<size_t>(index)];
    Apply(ColorName(index), applied, lampLight);
}

void ChangeColor::Apply(const std::string& name, const engine::Color& color, engine::Light* lamp) {
    // Stored untranslated; only the label below gets the localized text.
    if (LampColorInfo* info = lamp->GetComponentInParent<LampColorInfo>()) info->currentColorName = name;
    lamp->SetColor(color);
    // The list closes.
    if (engine::Toggle* t = toggle.get()) t->onValueChanged.Invoke(false);
    if (engine::Text* label = activeColorText.get()) label->SetText(LocalizedTexts::Get(name));
    if (dropDownList) dropDownList->SetActive(false);
}

}  // namespace game

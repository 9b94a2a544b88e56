/*
 * Finds the label once in Awake, then on each enable gives it the font at the shared language
 * index. The index is read afresh each time, so a label hidden during a language change catches up
 * when shown.
 */
#include "game/localization/SetCurrentLanguageFont.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/localization/LanguageManager.h"

namespace game {

void SetCurrentLanguageFont::Awake() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Error("Cant find text");
        return;
    }
    text_ = text;
    isNormalText = true;
}

void SetCurrentLanguageFont::OnEnable() { ChangeFont(); }

void SetCurrentLanguageFont::ChangeFont() {
    if (!isNormalText || !text_) return;
    const int index = LanguageManager::indexOfNewLanguage;
    // An index outside the list or an empty slot leaves the label's present font.
    if (index < 0 || index >= static_cast<int>(fontList.size()) || !fontList[static_cast<size_t>(index)]) {
        engine::Log::Warning(engine::Str("No font for language ", index, " on ", gameObject()->name()));
        return;
    }
    text_->SetFont(fontList[static_cast<size_t>(index)]);
}

}  // namespace game

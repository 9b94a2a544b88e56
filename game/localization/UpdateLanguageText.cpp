#include "game/localization/UpdateLanguageText.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedTexts.h"

namespace game {

namespace {
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

void UpdateLanguageText::Awake() { text_ = GetComponent<engine::Text>(); }

void UpdateLanguageText::OnEnable() {
    if (translateAutomatically) UpdateNewLanguageText();
}

void UpdateLanguageText::UpdateNewLanguageText() {
    if (Blank(baseNameToLocalize)) return;
    const std::string text = LocalizedTexts::Get(baseNameToLocalize);
    if (Blank(text)) return;
    // A label that was never shown has not woken yet: find its widget now.
    if (!text_) text_ = GetComponent<engine::Text>();
    if (engine::Text* t = text_.get()) t->SetText(text);
}

void UpdateLanguageText::UpdateAll() {
    for (UpdateLanguageText* u : engine::FindObjectsOfType<UpdateLanguageText>(true)) u->UpdateNewLanguageText();
}

engine::Text* LocalizeLabel(engine::Text* text, std::string key) {
    if (!text) return nullptr;
    auto* u = text->gameObject()->AddComponent<UpdateLanguageText>();
    u->baseNameToLocalize = std::move(key);
    // Awake may wait for a scene build to finish; the label shows its text at once anyway.
    if (!Blank(u->baseNameToLocalize)) text->SetText(LocalizedTexts::Get(u->baseNameToLocalize));
    return text;
}

}  // namespace game

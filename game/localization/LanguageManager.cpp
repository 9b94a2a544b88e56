/*
 * Ties the drop-down and its arrows to the language of the texts. The arrows only move the index
 * and set the drop-down's value, leaving the storing and redrawing to its change handler. The
 * static index follows the order of the drop-down's options, which is the order of the text
 * tables.
 */
#include "game/localization/LanguageManager.h"

#include <algorithm>

#include "engine/core/Statics.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "game/localization/LocalizedTexts.h"
#include "game/localization/UpdateLanguageText.h"
#include "game/session/PrefKeys.h"

namespace game {

int LanguageManager::indexOfNewLanguage = 0;

namespace {
engine::StaticReset g_reset([] { LanguageManager::indexOfNewLanguage = 0; });
}

void LanguageManager::Start() {
    engine::Dropdown* dropdown = languageDropdown.get();
    if (!dropdown) return;
    const std::vector<std::string> languages = LocalizedTexts::GetAllLanguages();
    dropdown->ClearOptions();
    dropdown->AddOptions(languages);
    std::string wanted = engine::PlayerPrefs::GetString(PrefKeys::Language);
    if (std::find(languages.begin(), languages.end(), wanted) == languages.end())
        wanted = LocalizedTexts::CurrentLanguage();
    const auto it = std::find(languages.begin(), languages.end(), wanted);
    // Falls back to the first entry if even the texts' own language is not listed. Selecting
    // without notification keeps the mere opening of the screen from storing a language and
    // redrawing the labels.
    dropdown->SetValueWithoutNotify(it == languages.end() ? 0 : static_cast<int>(it - languages.begin()));
    indexOfNewLanguage = dropdown->value();

    // Hooking up a second time would make one arrow click step two languages.
    if (!hooked_) {
        hooked_ = true;
        dropdown->onValueChanged.Add([this](int) { SetNewLanguageFromDropdown(); }, this);
        if (engine::Button* b = previousButton.get()) b->onClick.Add([this] { SetPreviousLanguage(); }, this);
        if (engine::Button* b = nextButton.get()) b->onClick.Add([this] { SetNextLanguage(); }, this);
    }
}

void LanguageManager::OnDestroy() {
    // The handlers capture `this`, so they must go before the component does; the controls may
    // outlive it.
    if (engine::Dropdown* d = languageDropdown.get()) d->onValueChanged.RemoveOwner(this);
    if (engine::Button* b = previousButton.get()) b->onClick.RemoveOwner(this);
    if (engine::Button* b = nextButton.get()) b->onClick.RemoveOwner(this);
}

void LanguageManager::SetNewLanguageFromDropdown() {
    engine::Dropdown* dropdown = languageDropdown.get();
    if (!dropdown || dropdown->options().empty()) return;
    indexOfNewLanguage = dropdown->value();
    // The option's text is itself the language name. It is set before the redraw so that labels
    // fetch their texts from the new table.
    LocalizedTexts::SetLanguage(dropdown->options()[static_cast<size_t>(indexOfNewLanguage)]);
    SendChangeLanguageMethodToAllScene();
}

void LanguageManager::SetPreviousLanguage() { Step(-1); }
void LanguageManager::SetNextLanguage() { Step(+1); }

void LanguageManager::Step(int by) {
    engine::Dropdown* dropdown = languageDropdown.get();
    if (!dropdown || dropdown->options().empty()) return;
    const int count = static_cast<int>(dropdown->options().size());
    // With 3 languages, stepping back from 0 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2; the added
    // count is needed because % keeps the minus sign.
    indexOfNewLanguage = ((indexOfNewLanguage + by) % count + count) % count;
    dropdown->SetValue(indexOfNewLanguage);
}

void LanguageManager::SendChangeLanguageMethodToAllScene() { UpdateLanguageText::UpdateAll(); }

}  // namespace game

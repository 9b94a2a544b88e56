#pragma once
// The language choice on the settings screen: a drop-down of every language the texts ship in, and
// two arrow buttons that step through it (wrapping at both ends). Choosing a language stores it and
// redraws every term label in the scene at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Dropdown;
}  // namespace engine

namespace game {

class LanguageManager : public engine::Component {
public:
    // Index of the current language in the list; per-language data (fonts) is picked by it.
    static int indexOfNewLanguage;

    engine::Ref<engine::Dropdown> languageDropdown;
    // Arrow buttons; either may be empty.
    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> nextButton;

    // Fills the drop-down and selects the stored language (else the one the texts use now).
    void Start() override;
    void OnDestroy() override;

    void SetNewLanguageFromDropdown();
    void SetPreviousLanguage();
    void SetNextLanguage();
    static void SendChangeLanguageMethodToAllScene();

private:
    void Step(int by);
    bool hooked_ = false;
};

}  // namespace game

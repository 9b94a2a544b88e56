#pragma once
// Sits on every label that shows a term: writes the term's text in the current language into the
// label of its object when it is enabled (if translateAutomatically) and whenever the language
// changes (LanguageManager reaches every one in the scene, active or not). Labels whose text is more
// than the bare term override UpdateNewLanguageText.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class UpdateLanguageText : public engine::Component {
public:
    std::string baseNameToLocalize;
    bool translateAutomatically = true;

    void Awake() override;
    void OnEnable() override;

    // Nothing for a blank key or a blank translation; otherwise the label shows the translation.
    virtual void UpdateNewLanguageText();

    // Runs UpdateNewLanguageText on every one in the loaded scenes, active or not.
    static void UpdateAll();

protected:
    engine::Text* label() const { return text_.get(); }

private:
    engine::Ref<engine::Text> text_;
};

// Puts a term label on a text object: adds the component with the key and shows the text at once.
// Returns the same text object.
engine::Text* LocalizeLabel(engine::Text* text, std::string key);

}  // namespace game

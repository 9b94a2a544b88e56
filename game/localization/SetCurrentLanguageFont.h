#pragma once
// Gives a label the font of the current language (fontList follows the order of the language list)
// each time the label is enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Font.h"

namespace engine {
class Text;
}

namespace game {

class SetCurrentLanguageFont : public engine::Component {
public:
    std::vector<engine::FontPtr> fontList;
    bool isNormalText = false;

    // Without a label on its object: logs "Cant find text" and does nothing afterwards.
    void Awake() override;
    void OnEnable() override;
    void ChangeFont();

private:
    engine::Ref<engine::Text> text_;
};

}  // namespace game

#pragma once
// The news popup's text, set from a term key.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class NewsPopupManager : public engine::Component {
public:
    engine::Ref<engine::Text> popupText;

    void SetNewText(std::string_view key);
    void SetNewText2(std::string_view key);
};

}  // namespace game

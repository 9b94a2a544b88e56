#pragma once
// The description block of the inspector: the object's description text, hidden when it has none.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class ShowItemInformations : public engine::Component {
public:
    engine::Ref<engine::Text> valueField;

    // The text of the key, or the block hidden when the key is empty.
    void Show(const std::string& descriptionKey);
};

}  // namespace game

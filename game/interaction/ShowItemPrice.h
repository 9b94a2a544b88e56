#pragma once
// The price block of the inspector: the sell button with "<Sell> <coin>N".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ShowItemPrice : public engine::Component {
public:
    engine::Ref<engine::Text> valueField;
    engine::Ref<engine::Button> sellButton;

    // The button stays usable at a price of 0 (a dead creature still sells).
    void Show(int price);
    // "{0} <sprite=0>{1}": the sell term and the price.
    static std::string PriceText(const std::string& sellTerm, int price);
};

}  // namespace game

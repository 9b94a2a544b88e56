#pragma once
// One HUD counter of the bench tank's contents against its limit: an icon and "current/max".
// Passing the limit does not change the look (the tank itself enforces its limits).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LimitCounterUI : public engine::Component {
public:
    engine::Ref<engine::Image> limitedResourceIcon;
    engine::Ref<engine::Text> limitedResourceLabel;

    void UpdateUI(int currentValue, int maxValue);
};

}  // namespace game

#pragma once
// The satisfaction line of the inspector's level page (fish only), every frame: a pointer at the
// fish's satisfaction points per minute out of the most it can gain (5), and the rate as a number.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class InspectorGuiManager;

class StatisticsSatisfaction : public engine::Component {
public:
    engine::Ref<game::InspectorGuiManager> inspectorGuiManager;
    engine::Ref<engine::RectTransform> panelRectTransform;
    engine::Ref<engine::RectTransform> pointerRectTransform;
    engine::Ref<engine::Text> pointerValueLabel;
    float _currentSatisfaction = 0.0f;
    float _maxSatisfactionIncrease = 5.0f;

    void Update() override;
    float PointerX(float width) const {
        return _maxSatisfactionIncrease > 0.0f ? _currentSatisfaction / _maxSatisfactionIncrease * width : 0.0f;
    }
};

}  // namespace game

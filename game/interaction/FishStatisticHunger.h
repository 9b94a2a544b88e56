#pragma once
// The hunger line of the inspector's fish page, every frame: a pointer at food / capacity along the
// track, the value label with the food's share of the fish's satisfaction (0, 0.25, 0.5, 0.75 or 1),
// a "fully grown" note at the fish's top level, and a dead fish's death text in place of both.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class InspectorGuiManager;

class FishStatisticHunger : public engine::Component {
public:
    engine::Ref<game::InspectorGuiManager> inspectorGuiManager;
    engine::Ref<engine::RectTransform> panelRectTransform;
    engine::Ref<engine::RectTransform> pointerRectTransform;
    engine::Ref<engine::Text> fishMaxSizeLabel;
    engine::Ref<engine::Text> pointerValueLabel;
    engine::Ref<engine::Text> deadFishLabel;
    std::string deadFishLabelText;
    bool isDeadLabelShowed = false;
    bool isFishMaxSize = false;
    bool fishMaxSizeLabelShowed = false;
    bool canShowMaxSizeLabel = true;
    float currentHunger = 0.0f;
    float maxHunger = 100.0f;
    float dieHunger = 0.0f;
    bool isFishDead = false;

    void Update() override;

    // 0.75 as "0.75" (or "0,75" where the game speaks Polish).
    static std::string ShareText(float share);
    float PointerX(float width) const { return maxHunger > 0.0f ? currentHunger / maxHunger * width : 0.0f; }
};

}  // namespace game

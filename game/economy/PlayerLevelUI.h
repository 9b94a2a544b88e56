#pragma once
// The HUD's level badge: the level number, "exp/threshold" and the experience bar.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PlayerLevelUI : public engine::Component {
public:
    engine::Ref<engine::Text> playerLevelLabel;
    engine::Ref<engine::Text> playerExpLabel;
    engine::Ref<engine::Image> playerExpFill;  // filled horizontally, 0..1

    // Fill = exp / threshold, 0 for a threshold of 0.
    void UpdateUI(int playerLevel, int currentExpValue, int nextLevelExpThreshold);
};

}  // namespace game

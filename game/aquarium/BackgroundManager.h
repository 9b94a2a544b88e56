#pragma once
// The room's background look: the picture on the room's background renderer, the moss object and
// at most one of the 3D background pieces.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
class MeshRenderer;
}

namespace game {

class BackgroundManager : public engine::Component {
public:
    // The 3D background number that shows none of them.
    static constexpr int No3DBackground = 666;

    engine::Ref<engine::MeshRenderer> playerBackgroundRenderer;
    engine::Ref<engine::GameObject> backgroundMoss;
    std::vector<engine::Ref<engine::GameObject>> background3DList;
    engine::Ref<engine::GameObject> currentBackground;
    bool isMossBackground = false;
    engine::MaterialPtr currentMaterial;

    // The room takes the material of the renderer on the first child of the first child of
    // `background`; the moss object shows exactly when isMossBackgroundValue; every 3D piece is hidden
    // and, unless valueOf3DBackground is No3DBackground, the piece at that index is shown.
    void SetNewBackground(engine::GameObject* background, bool isMossBackgroundValue, int valueOf3DBackground);
    engine::GameObject* GetCurrentBackground() const { return currentBackground.get(); }
    bool CheckCurrentBackgroundIsMoss() const { return isMossBackground; }
};

}  // namespace game

#pragma once
// The logo stamped on screenshots: shown only in the frame in which F12 goes down.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ScreenShootLogo : public engine::Component {
public:
    engine::Ref<engine::GameObject> logo;

    void Update() override;
};

}  // namespace game

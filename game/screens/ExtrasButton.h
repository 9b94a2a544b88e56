#pragma once
// The extras entry of the menu; it opens nothing.
#include "engine/core/Component.h"

namespace game {

class ExtrasButton : public engine::Component {
public:
    void OpenLauncherLabel() {}
};

}  // namespace game

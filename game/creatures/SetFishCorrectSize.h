#pragma once
// On a shop fish model: shows the fish at its species' level-1 size, except inside the shop's own
// preview (a model whose topmost parent is on layer 12 keeps its authored size).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SchoolChild;

class SetFishCorrectSize : public engine::Component {
public:
    static constexpr int PreviewLayer = 12;

    engine::Ref<game::SchoolChild> schoolChild;
    int32_t fishCost = 0;  // not read by any rule

    void Awake() override;
};

}  // namespace game

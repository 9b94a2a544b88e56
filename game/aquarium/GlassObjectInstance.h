#pragma once
// A shared slot naming the pane being cleaned. Instance() reads as none once that pane is destroyed.
#include "engine/core/Ref.h"

namespace game {

class Glass;

class GlassObjectInstance {
public:
    Glass* Instance() const;
    void SetInstance(Glass* glass);

private:
    engine::Ref<Glass> _instance;
};

}  // namespace game

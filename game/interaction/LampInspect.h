#pragma once
// A lamp that offers the inspector's lamp options: its inspection component shows the lamp panel,
// and each time it is inspected the lamp makes its light the inspected lamp, so the colour list and
// the power slider act on it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
}

namespace game {

class InspectItem;

class LampInspect : public engine::Component {
public:
    engine::Ref<engine::Light> lamp;  // the object's own light (or a child's) when not set

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<InspectItem> inspectItem_;
};

}  // namespace game

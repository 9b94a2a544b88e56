#pragma once
// The water-type panel of the inspector: the fresh or salt badge, the diet badge of a fish and the
// tank size a fish needs ("{0}L", shown only above 0).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class FishScriptable;

class SetWaterTypeInspect : public engine::Component {
public:
    engine::Ref<engine::GameObject> freshIcon;
    engine::Ref<engine::GameObject> saltIcon;
    engine::Ref<engine::GameObject> carnivorousIcon;
    engine::Ref<engine::GameObject> plantIcon;  // herbivore
    engine::Ref<engine::GameObject> omnivorousIcon;
    engine::Ref<engine::GameObject> requiredAquariumCapacityRoot;
    engine::Ref<engine::Text> requiredAquariumCapacityLabel;

    // waterType exactly "F" or "S" shows its badge; a species shows its diet; capacity above 0 shows.
    void Show(const std::string& waterType, const FishScriptable* species, int requiredAquariumCapacity);
};

}  // namespace game

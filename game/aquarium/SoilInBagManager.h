#pragma once
// A bag of soil standing in the room. Emptying it shows the empty-bag look on its renderer's second
// material and tells the bag the player carries; loading empties it without telling.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class SoilInBagManager : public engine::Component {
public:
    engine::MaterialPtr materialToSet;  // the empty-bag look
    engine::Ref<engine::MeshRenderer> soilBagRenderer;
    bool isSoilEmpty = false;

    void HideSoilInBag();
    void HideSoilInBagFromLoad();
    // Tells the carried bag whether this one is empty.
    void SetCurrentPlayerBucketValue();

    // Puts `material` as the second material of `renderer`; a renderer without a second material is
    // left as it is (a warning).
    static void SetSecondMaterial(engine::MeshRenderer* renderer, const engine::MaterialPtr& material);
};

}  // namespace game

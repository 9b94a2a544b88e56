#pragma once
// The bag of soil in the player's hands. It mirrors the room's bag it was filled from: empty when
// that one is, and dropping an empty carried bag empties that one too. The first one made is the
// one the room's bags tell.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class SoilInBagManager;

class PlayerSoilInBagManager : public engine::Component {
public:
    inline static engine::Ref<PlayerSoilInBagManager> playerSoilInBagManager;

    engine::MaterialPtr materialToSet;
    engine::Ref<engine::MeshRenderer> soilBagRenderer;
    engine::Ref<SoilInBagManager> currentSoilInBag;
    bool isCurrentSoilEmpty = false;

    void Awake() override;
    void OnDestroy() override;

    // Stores the flag, remembers the bag when one is given, and shows the empty look when empty.
    void SetCurrentSoilValue(bool isSoilEmpty, SoilInBagManager* currentSoil);
    // An empty carried bag empties the bag it came from.
    void SetBucketValueWhenDrop();
};

}  // namespace game

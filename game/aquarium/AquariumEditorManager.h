#pragma once
// Scene-wide editor settings shared by every tank: the species lists, the soil materials (whose
// indices are saved with every tank, so the list may only grow at its end), the dirty-filter look,
// the active camera and the imperial-units flag.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/core/Singleton.h"

namespace engine {
class Camera;
}

namespace game {

class AllFishScriptables;
class AllPlantScriptables;
class PlayerExactLook;

class AquariumEditorManager : public engine::SingleInstance<AquariumEditorManager> {
public:
    // The first instance, cleared when it is destroyed; a second one destroys its own object when
    // created.
    static inline engine::Ref<AquariumEditorManager>& aquariumEditorManager = instance_;
    // The tap ray caster on the main camera; it registers itself here when it starts.
    static engine::Ref<game::PlayerExactLook> playerExactLook;
    // Hand flags: true at program start; no game flow changes them.
    static bool canShowAlgaeEaterChange;
    static bool haveEmptyHands;
    static bool haveSecoundCollectEmptyHands;

    // Species lists; left unset, the shared game data's lists.
    game::AllFishScriptables* allFishScriptables = nullptr;
    game::AllPlantScriptables* allPlantScriptables = nullptr;
    engine::MaterialPtr dirtyFilterMaterial;
    // Soil materials; a tank's saved soil number is an index into this list.
    std::vector<engine::MaterialPtr> groundMaterialList;
    engine::Ref<engine::Camera> currentActiveCamera;
    // Show imperial units; taken from the player's stored choice when the game scene opens.
    bool isInchANdFahrenheitEnabled = false;

    // First instance: initialises the species lists and takes the main camera.
    void Awake() override;

    static void FreeHands() { haveEmptyHands = true; }
    static void HandsNotFree() { haveEmptyHands = false; }
    static bool CheckIsEmptyHands() { return haveEmptyHands; }
    static bool CheckIsEmptySecoundHands() { return haveSecoundCollectEmptyHands; }

    // Index of the first soil material whose main texture is the given one; otherwise logs
    // "Can't find ground material" and returns 0.
    int GetMaterialNumber(const std::shared_ptr<engine::Texture>& textureToCheck) const;
    // groundMaterialList[number]; nullptr for a number outside the list.
    engine::MaterialPtr GetMaterialByNumber(int number) const;
    // Re-taken from the main camera once the kept one no longer exists.
    engine::Camera* GetCurrentActiveCamera();
    static game::PlayerExactLook* GetPlayerExactLook() { return playerExactLook.get(); }
};

}  // namespace game

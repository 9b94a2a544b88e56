#include "game/aquarium/PutSoil.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/aquarium/AquariumEditorManager.h"

namespace game {

bool PutSoil::SetSoilType(int materialNumber) {
    AquariumEditorManager* editor = AquariumEditorManager::aquariumEditorManager;
    engine::MaterialPtr material = editor ? editor->GetMaterialByNumber(materialNumber) : nullptr;
    TakeRenderers();
    engine::MeshRenderer* renderer = newGroundRenderer.get();
    if (!material || !renderer) {
        engine::Log::Warning("Can't put soil " + std::to_string(materialNumber) + " into this tank");
        return false;
    }
    renderer->SetSharedMaterial(material);
    if (engine::MeshRenderer* holder = newGroundColliderHolderRenderer.get(); holder && holder != renderer) {
        holder->SetSharedMaterial(material);
    }
    return true;
}

}  // namespace game

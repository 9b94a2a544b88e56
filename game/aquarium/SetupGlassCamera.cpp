/*
 * Fades a glass wall and switches its reflection as the camera turns. Start fills in references
 * left unset and applies the full alpha; Update then passes the difference of the two rotation
 * components to SetTransparency, which asks the variant's Evaluate for the result.
 */
#include "game/aquarium/SetupGlassCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void SetupGlassCamera::Start() {
    if (!mainCamera)
        if (engine::Camera* camera = engine::Camera::main()) mainCamera = camera->transform();
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!material && meshRenderer) material = meshRenderer->material();
    if (!material) return;
    color = material->color();
    color.a = alphaValue;
    material->SetColor(color);
}

void SetupGlassCamera::Update() {
    if (!canUseScript || !mainCamera || !forwardMarker) return;
    SetTransparency(forwardMarker->rotation().y - mainCamera->rotation().y);
}

void SetupGlassCamera::SetTransparency(float currentDegreeValue) {
    const Tint tint = Evaluate(currentDegreeValue, alphaValue);
    if (material) {
        // The colour is read again each time, so a red, green or blue changed elsewhere survives.
        color = material->color();
        color.a = tint.alpha;
        material->SetColor(color);
    }
    if (engine::GameObject* reflection = reflectionRenderer.get())
        if (reflection->activeSelf() != tint.reflection) reflection->SetActive(tint.reflection);
}

}  // namespace game

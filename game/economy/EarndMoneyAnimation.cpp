/*
 * Animates a sale label with per-frame callbacks and one coroutine. Awake picks the camera, Update
 * keeps the scale matched to its distance and LateUpdate turns the text, while StartMoneyAnimation
 * launches the rise and fade that ends in destruction.
 */
#include "game/economy/EarndMoneyAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/aquarium/AquariumEditorManager.h"

namespace game {

std::string EarndMoneyAnimation::Label(int money) {
    return (money >= 0 ? "+" : "") + std::to_string(money) + "$";
}

void EarndMoneyAnimation::Awake() {
    // When an editor exists, its active camera replaces any camera assigned beforehand; the main
    // camera is only the fallback.
    if (AquariumEditorManager* editor = AquariumEditorManager::aquariumEditorManager)
        cameraToLookAt = editor->currentActiveCamera.get();
    if (!cameraToLookAt) cameraToLookAt = engine::Camera::main();
    // Sized at once so the text does not wait for the first Update at its authored scale.
    KeepApparentSize();
}

void EarndMoneyAnimation::StartMoneyAnimation(int money) {
    if (engine::Text* text = moneyText.get()) text->SetText(Label(money));
    StartCoroutine(MoveUpAndVanish());
}

void EarndMoneyAnimation::KeepApparentSize() {
    engine::Camera* camera = cameraToLookAt.get();
    if (!camera) return;
    const float d = engine::Vector3::Distance(camera->transform()->position(), transform()->position());
    // At distance 10 with the default multiplier, the scale is 10 * 0.03 * 0.5 = 0.15.
    const float s = d * projectileScaleMultiplier * 0.5f;
    transform()->SetLocalScale({s, s, s});
}

void EarndMoneyAnimation::Update() { KeepApparentSize(); }

void EarndMoneyAnimation::LateUpdate() {
    engine::Camera* camera = cameraToLookAt.get();
    if (!camera) return;
    // Looking at the camera shows the text's back; half a turn about its own up reads it right.
    transform()->LookAt(camera->transform()->position());
    transform()->Rotate(engine::Vector3::up(), 180.0f);
}

engine::Routine EarndMoneyAnimation::MoveUpAndVanish() {
    while (true) {
        // Fetched again after every wait, because the text may be destroyed between frames.
        engine::Text* text = moneyText.get();
        if (!text || text->color().a <= 0.0f) break;
        const float dt = engine::Time::deltaTime();
        engine::Color c = text->color();
        c.a -= dt;
        text->SetColor(c);
        transform()->SetPosition(transform()->position() + engine::Vector3::up() * (RiseSpeed * dt));
        co_await engine::NextFrame();
    }
    // A missing text also leads here, so the object never lingers without a label.
    engine::Destroy(gameObject());
}

}  // namespace game

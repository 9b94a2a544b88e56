#include "game/creatures/InfoBubblesCanvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/creatures/InfoBubbleEntry.h"
#include "game/creatures/InfoBubbleIcons.h"

namespace game {

void InfoBubblesCanvas::Initialize(std::function<void()> onInfoBubbleClickedAction) {
    _worldCamera = engine::Camera::main();
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) canvas->SetWorldCamera(_worldCamera.get());
    onInfoBubbleClicked_ = std::move(onInfoBubbleClickedAction);
}

std::vector<InfoBubblesCanvas::InfoBubbleType> InfoBubblesCanvas::BubblesFor(const InfoBubbleFlags& f) {
    std::vector<InfoBubbleType> out;
    if (f.dead) {
        out.push_back(InfoBubbleType::Death);
    } else if (f.hungry || f.invalidTemperature || f.noOxygen) {
        if (f.noOxygen) out.push_back(InfoBubbleType::InvalidOxygen);
        if (f.invalidTemperature) out.push_back(InfoBubbleType::InvalidTemperature);
        if (f.hungry) out.push_back(InfoBubbleType::InvalidHunger);
    } else if (f.awaitingLevelUp) {
        out.push_back(InfoBubbleType::AwaitingLevelUp);
    } else {
        if (f.invalidFishCount) out.push_back(InfoBubbleType::InvalidFish);
        if (f.invalidPlants) out.push_back(InfoBubbleType::InvalidPlants);
        if (f.invalidDecorations) out.push_back(InfoBubbleType::InvalidDecorations);
    }
    return out;
}

void InfoBubblesCanvas::PerformUpdate(bool isInvalidDecorations, bool isInvalidPlants, bool isInvalidFishCount,
                                      bool isInvalidHunger, bool isInvalidTemperature, bool isInvalidOxygen,
                                      bool isAwaitingLevelUp, bool isDead) {
    InfoBubbleFlags f;
    f.invalidDecorations = isInvalidDecorations;
    f.invalidPlants = isInvalidPlants;
    f.invalidFishCount = isInvalidFishCount;
    f.hungry = isInvalidHunger;
    f.invalidTemperature = isInvalidTemperature;
    f.noOxygen = isInvalidOxygen;
    f.awaitingLevelUp = isAwaitingLevelUp;
    f.dead = isDead;
    PerformUpdate(f);
}

void InfoBubblesCanvas::PerformUpdate(const InfoBubbleFlags& flags, bool urgent) {
    for (const engine::Ref<InfoBubbleEntry>& entry : _infoBubbles)
        if (entry) engine::Destroy(entry->gameObject());
    _infoBubbles.clear();
    // A dead creature has no time left to count.
    urgent_ = urgent && !flags.dead;
    for (InfoBubbleType type : BubblesFor(flags)) AdjustInfoBubble(true, type);
    LayOut();
    // Nothing to show: the canvas sleeps (no facing, no drawing) until the next refresh.
    const bool any = !_infoBubbles.empty();
    if (any) FitToCreature();
    if (gameObject()->activeSelf() != any) gameObject()->SetActive(any);
}

void InfoBubblesCanvas::AdjustInfoBubble(bool shouldShow, InfoBubbleType type) {
    if (!shouldShow) return;
    const InfoBubblesSystemSO::InfoBubbleDefinition* definition =
        infoBubblesSystemConfig ? infoBubblesSystemConfig->GetInfoBubbleDefinition(type) : nullptr;
    if (!definition) {
        engine::Log::Warning("No info bubble definition for " + std::string(InfoBubblesSystemSO::TypeName(type)));
        return;
    }
    engine::GameObject* bubble = engine::Runtime::Get().Instantiate(infoBubbleTemplate, transform());
    InfoBubbleEntry* entry = bubble ? bubble->GetComponent<InfoBubbleEntry>() : nullptr;
    if (!entry) {
        if (bubble) engine::Destroy(bubble);
        engine::Log::Warning("The info bubble template " + infoBubbleTemplate + " has no InfoBubbleEntry");
        return;
    }
    entry->Setup(InfoBubbleIcons::Sprite(infoBubblesSystemConfig->InfoBubbleIcon()), *definition, onInfoBubbleClicked_);
    entry->SetUrgent(urgent_, infoBubblesSystemConfig->urgentColor);
    _infoBubbles.push_back(entry);
}

std::vector<InfoBubblesCanvas::InfoBubbleType> InfoBubblesCanvas::ShownTypes() const {
    std::vector<InfoBubbleType> out;
    for (const engine::Ref<InfoBubbleEntry>& entry : _infoBubbles)
        if (entry) out.push_back(entry->Type());
    return out;
}

void InfoBubblesCanvas::LayOut() {
    // Creation order is left-to-right order, centred over the creature.
    const float step = BubbleSize + BubbleGap;
    const float first = -0.5f * step * static_cast<float>(_infoBubbles.size() - (_infoBubbles.empty() ? 0 : 1));
    for (size_t i = 0; i < _infoBubbles.size(); ++i) {
        InfoBubbleEntry* entry = _infoBubbles[i].get();
        if (!entry) continue;
        if (auto* rect = entry->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({first + step * static_cast<float>(i), 0.0f});
    }
}

void InfoBubblesCanvas::Follow(engine::Transform* creature) {
    creature_ = creature;
    // The same size in the world whatever the creature's scale.
    const float s = bubbleMetres / BubbleSize;
    transform()->SetLocalScale({s, s, s});
    FitToCreature();
}

void InfoBubblesCanvas::FitToCreature() {
    const engine::Transform* creature = creature_.get();
    if (!creature) return;
    // Just above the creature's model as it stands at the refresh (it grows and floats up when dead;
    // a second's lag is not seen). Read once a second: bounds cost more than the frame can spare for
    // every fish.
    lift_ = liftMetres + bubbleMetres * 0.5f;
    if (const auto* model = creature->gameObject()->GetComponentInChildren<engine::MeshRenderer>())
        lift_ += model->bounds().max().y - creature->position().y;
}

void InfoBubblesCanvas::LateUpdate() {
    // Only a canvas with bubbles is active: the cost is per creature that has something to say.
    const engine::Transform* creature = creature_.get();
    if (!creature || !creature->gameObject()->activeInHierarchy()) {
        // Its creature is gone or put away: nothing to float over until the next refresh.
        gameObject()->SetActive(false);
        return;
    }
    const engine::Vector3 at = creature->position() + engine::Vector3(0.0f, lift_, 0.0f);
    if ((transform()->position() - at).sqrMagnitude() > 1e-12f) transform()->SetPosition(at);
    // The main camera of the moment: another view (the shop's, a close look) may have taken over.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (camera != _worldCamera.get()) {
        _worldCamera = camera;
        if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) canvas->SetWorldCamera(camera);
    }
    // Up is the world's up, forward the way from the camera to the canvas.
    const engine::Vector3 away = transform()->position() - camera->transform()->position();
    const engine::Quaternion facing =
        away.magnitude() < 0.00001f ? engine::Quaternion::identity() : engine::Quaternion::LookRotation(away.normalized());
    if (transform()->rotation() != facing) transform()->SetRotation(facing);
}

}  // namespace game

/*
 * Creates outline effects on demand and remembers the one on screen. ShowOutline and HideOutline
 * switch the effect and the remembered reference together, which is what keeps a second outline
 * from staying lit.
 */
#include "game/interaction/OutlineManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Outline.h"

namespace game {

engine::Outline* OutlineManager::GetOutline(engine::GameObject* outlineSourceObj) {
    if (!outlineSourceObj) return nullptr;
    if (auto* existing = outlineSourceObj->GetComponent<engine::Outline>()) return existing;
    auto* outline = outlineSourceObj->AddComponent<engine::Outline>();
    // Only a new effect gets these settings; one already on the object keeps its own.
    outline->SetColor({1, 0, 0, 1});
    outline->SetWidth(OutlineWidth);
    outline->SetEnabled(false);
    return outline;
}

void OutlineManager::ShowOutline(engine::Outline* newOutline) {
    // Hiding comes first so that showing the current outline again still leaves it enabled. A null
    // argument only hides.
    if (engine::Outline* current = _currentOutline.get()) current->SetEnabled(false);
    _currentOutline = newOutline;
    if (newOutline) newOutline->SetEnabled(true);
}

void OutlineManager::HideOutline(engine::Outline* hiddenOutline) {
    engine::Outline* current = _currentOutline.get();
    if (!current) return;
    // A late hide for an outline that has already been replaced must not switch off its successor.
    if (hiddenOutline && hiddenOutline != current) return;
    current->SetEnabled(false);
    _currentOutline = nullptr;
}

}  // namespace game

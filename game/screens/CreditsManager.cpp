/*
 * Switches between the menu, the credits window and the attributions window by toggling their
 * active state; leaving the attributions leads back to the credits, and leaving the credits leads
 * to the menu.
 */
#include "game/screens/CreditsManager.h"

namespace game {

void CreditsManager::Awake() {
    engine::Transform* t = transform();
    // Child order matters: a child that exists replaces the assigned reference.
    if (t->childCount() > 0) creditsWindow = t->GetChild(0)->gameObject();
    if (t->childCount() > 1) attributionsWindow = t->GetChild(1)->gameObject();
}

void CreditsManager::HideCreditsWindow() {
    if (creditsWindow) creditsWindow->SetActive(false);
    if (menuButtons) menuButtons->SetActive(true);
}

void CreditsManager::ShowAttributionLabel() {
    if (creditsWindow) creditsWindow->SetActive(false);
    if (attributionsWindow) attributionsWindow->SetActive(true);
}

void CreditsManager::HideAttributionLabel() {
    if (attributionsWindow) attributionsWindow->SetActive(false);
    if (creditsWindow) creditsWindow->SetActive(true);
}

}  // namespace game

/*
 * Enables one of two tint components on a wall and, separately, permits or forbids both through
 * canUseScript. The public methods look the variants up themselves, so they also work before
 * Start, and a missing variant is skipped.
 */
#include "game/aquarium/GlassWallManager.h"

#include "game/aquarium/SetupGlassCameraV2.h"
#include "game/aquarium/SetupGlassCameraV3.h"

namespace game {

void GlassWallManager::Start() { FindVariants(); }

void GlassWallManager::FindVariants() {
    if (!setupGlassCameraV2) setupGlassCameraV2 = GetComponent<SetupGlassCameraV2>();
    if (!setupGlassCameraV3) setupGlassCameraV3 = GetComponent<SetupGlassCameraV3>();
}

void GlassWallManager::UpdateWorkingReflection(bool isTurned90Degrees) {
    FindVariants();
    // True exactly when both flags are equal: turned with isXWall, or straight without it.
    const bool useV2 = (!isTurned90Degrees && !isXWall) || (isTurned90Degrees && isXWall);
    if (setupGlassCameraV2) setupGlassCameraV2->SetEnabled(useV2);
    if (setupGlassCameraV3) setupGlassCameraV3->SetEnabled(!useV2);
}

void GlassWallManager::EnableUseScript() {
    FindVariants();
    if (setupGlassCameraV2) setupGlassCameraV2->canUseScript = true;
    if (setupGlassCameraV3) setupGlassCameraV3->canUseScript = true;
    gameObject()->SetActive(true);
}

// The lookup comes first, so variants not yet found are forbidden too before the wall is hidden.
void GlassWallManager::DisableUseScript() {
    FindVariants();
    if (planarReflection) planarReflection->SetActive(false);
    if (setupGlassCameraV2) setupGlassCameraV2->canUseScript = false;
    if (setupGlassCameraV3) setupGlassCameraV3->canUseScript = false;
    gameObject()->SetActive(false);
}

}  // namespace game

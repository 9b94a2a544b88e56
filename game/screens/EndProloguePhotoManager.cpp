/*
 * Steps through imageArray in a ring, forwards or backwards, and shows the picture reached. The
 * index is static, so all viewers share one position.
 */
#include "game/screens/EndProloguePhotoManager.h"

#include "engine/core/Statics.h"
#include "engine/ui/Image.h"

namespace game {

int EndProloguePhotoManager::currentImageNumber = 0;

namespace {
engine::StaticReset g_reset([] { EndProloguePhotoManager::currentImageNumber = 0; });
}

void EndProloguePhotoManager::GoToNextScreen() {
    if (imageArray.empty()) return;
    const int count = static_cast<int>(imageArray.size());
    currentImageNumber = (currentImageNumber + 1) % count;
    ShowCurrent();
}

// From index 0 of 4 pictures this gives (-1 + 4) % 4 = 3, the last one.
void EndProloguePhotoManager::BackToLastScreen() {
    if (imageArray.empty()) return;
    const int count = static_cast<int>(imageArray.size());
    // The shared index may come from a viewer with more pictures.
    currentImageNumber = ((currentImageNumber - 1) % count + count) % count;
    ShowCurrent();
}

// Relies on the callers having ruled out an empty array and wrapped the index into it.
void EndProloguePhotoManager::ShowCurrent() {
    if (currentEndImage) currentEndImage->SetSprite(imageArray[static_cast<size_t>(currentImageNumber)]);
}

}  // namespace game

#pragma once
// Shows one of the player's own pictures on a quad. The pictures are the PNG and then the JPEG files
// in "StreamingAssets/Backgrounds" under the data folder and its subfolders; quad number n shows the
// n-th of them (0 .. 4). Decoded pictures stay in five shared slots for the whole run, so every later
// quad with the same number (also after the game scene opens again) reuses them.
//
// A picture whose sides are not multiples of 4, or that is over 2048 pixels on a side, is scaled down
// by ScaleTextureAsync, one row per frame; the decoded picture shows meanwhile, and the scaled one
// replaces it (on the quad and in its slot) when the last scaling started is done. A picture that
// cannot be read or decoded (damaged, too large, not an image) is skipped with a log line.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class PlayerImageLoader : public engine::Component {
public:
    static constexpr int SlotCount = 5;
    static constexpr int MaxSide = 2048;

    int numberOfPlayerGraphic = 0;
    engine::Ref<engine::MeshRenderer> quadRenderer;
    // Width over height of the quad: a picture of another shape is cropped to cover it (centred),
    // never stretched. 0 shows the whole picture as it is.
    float quadAspect = 0.0f;

    static std::vector<engine::Texture2DPtr>& listOfLoadedTextures();
    // The player's picture folder under the data folder.
    static std::string Folder();
    // The picture files in the order quads number them: PNG files, then JPEG files.
    static std::vector<std::string> PictureFiles(const std::string& folder);

    void Start() override;

    // A scaled copy of `texture` (RGBA, no mipmaps), one target row per frame, bilinear.
    engine::Routine ScaleTextureAsync(engine::Texture2DPtr texture, int targetWidth, int targetHeight);
    // One target row of that copy.
    static void ScaleRow(const engine::Texture2D& source, engine::Texture2D& target, int y);

    // What shows on the quad now (nullptr before a picture arrives).
    engine::Texture2DPtr ShownTexture() const { return shown_; }

private:
    void Show(const engine::Texture2DPtr& texture);
    engine::Texture2DPtr shown_;
    int scalesStarted_ = 0;
};

}  // namespace game

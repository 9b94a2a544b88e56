#pragma once
// A texture a camera draws into (item icons, previews). Sample it like any texture (UI batch,
// materials); ReadPixels copies its contents into a Texture2D. The null renderer draws nothing,
// so reading one there fails.
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class Texture2D;

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 24);
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24) {
        return std::make_shared<RenderTexture>(width, height, depthBits);
    }
    int depth() const { return depthBits_; }
    bool isRenderTexture() const override { return true; }
    // Resizing drops the contents.
    void Resize(int width, int height);

    // Copies the last picture drawn into this texture into dst (resized to match). False if nothing
    // was drawn or no renderer can read it.
    bool ReadPixels(Texture2D& dst) const;

private:
    int depthBits_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine

/*
 * Sets up a camera's texture target with sides held between 1 and Texture2D::kMaxSize, and copies
 * its picture into a Texture2D through the current renderer.
 */
#include "engine/render/RenderTexture.h"

#include "engine/math/Mathf.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(Mathf::Clamp(width, 1, Texture2D::kMaxSize), Mathf::Clamp(height, 1, Texture2D::kMaxSize)),
      depthBits_(depthBits) {
    SetWrapMode(TextureWrapMode::Clamp);
}

void RenderTexture::Resize(int width, int height) {
    SetSize(Mathf::Clamp(width, 1, Texture2D::kMaxSize), Mathf::Clamp(height, 1, Texture2D::kMaxSize));
}

bool RenderTexture::ReadPixels(Texture2D& dst) const {
    Renderer* r = Renderer::Current();
    ImageData img;
    // On failure dst stays untouched.
    if (!r || !r->ReadRenderTexture(*this, img)) return false;
    // The sizes must agree before SetPixels32, which receives the pixels of the whole image.
    if (dst.width() != img.width || dst.height() != img.height) dst.Reinitialize(img.width, img.height);
    dst.SetPixels32(img.pixels);
    dst.Apply();
    return true;
}

}  // namespace engine

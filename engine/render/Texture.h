#pragma once
// Base of everything the renderer can sample: 2D textures with CPU pixels (Texture2D) and render
// targets (RenderTexture). Textures are shared assets held by std::shared_ptr; materials and the UI
// batch keep them alive while they use them.
//
// Conventions: pixel (0, 0) and uv (0, 0) are the bottom-left corner; rows are stored bottom first,
// so decoded images are flipped on load and pixel rows go to the GPU as they are.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/GpuResource.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode m) { filterMode_ = m; ++samplerVersion_; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode m) { wrapMode_ = m; ++samplerVersion_; }

    // Unique for the life of the process (never reused), for backends and caches.
    uint64_t id() const { return id_; }
    // Bumped whenever the contents must go to the GPU again (Texture2D::Apply, a resize).
    uint32_t version() const { return version_; }
    uint32_t samplerVersion() const { return samplerVersion_; }

    virtual bool isRenderTexture() const { return false; }

    // Backend data.
    GpuResource* gpu() const { return gpu_.get(); }
    // A cache the backend fills while drawing, so it may be set through a const asset.
    void SetGpu(std::unique_ptr<GpuResource> g) const { gpu_ = std::move(g); }

protected:
    Texture(int width, int height);
    void SetSize(int width, int height);
    void BumpVersion() { ++version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    uint64_t id_;
    uint32_t version_ = 1;
    uint32_t samplerVersion_ = 1;
    mutable std::unique_ptr<GpuResource> gpu_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine

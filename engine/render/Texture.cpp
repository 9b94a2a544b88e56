/*
 * Gives each new texture the next id from an atomic counter starting at 1, and bumps the version
 * on a resize.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height) : width_(width), height_(height), id_(g_nextTextureId++) {}

Texture::~Texture() = default;

void Texture::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    ++version_;
}

}  // namespace engine
